#pragma once
// Builds the answer keyboard page in code under a canvas object: the page with its slot row, the key
// grid, the remove, lamp, bomb, close and test keys, the wrong-word effect, and the key and slot
// templates. Objects, from the canvas down:
//   Keyboard                     carries UI_Keyboard; always active
//   Keyboard/Page                active while open; "Show" and "Deactive" animate it
//   Keyboard/Page/Panel/Slots/SlotN   slot N (made by Init)
//   Keyboard/Page/Panel/Keys/KeyN     the N-th key in shuffled order (made by Init)
//   Keyboard/Page/Panel/Remove, Lamp, Bomb, Close, Cheat, Wrong, Typed   (Slots and Keys are in Panel too)
#include "engine/Object.h"

class UI_Keyboard;

UI_Keyboard& BuildKeyboardPage(engine::GameObject& canvas);
