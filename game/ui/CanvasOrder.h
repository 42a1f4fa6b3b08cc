#pragma once
// The canvases' sort orders, lowest drawn first; a higher canvas is drawn over and takes the pointer
// before a lower one.
namespace CanvasOrder {

constexpr int Scene = 0;         // a scene's own full-screen canvas (title screen, film): nothing lies under it
constexpr int RoomOverlay = 10;  // the level's name, the book and the zoomed item's close button, over the room
constexpr int Pages = 15;        // hint and pause buttons with their pages: the open keyboard covers them
constexpr int HintPage = Pages + 1;  // the open hint page, over the pause button built after it on Pages
constexpr int Keyboard = 20;     // the answer keyboard, over the overlay and the page buttons
constexpr int WinPage = 30;      // the win page covers everything of the level
constexpr int Core = 100;        // coin board, coin page, message box and the black fade: above every scene
constexpr int Console = 1000;    // the debug console, over all of the game and taking every press while open

} // namespace CanvasOrder
