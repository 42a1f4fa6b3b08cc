#pragma once
// Builds the coin page under a canvas: <canvas>/CoinPage, with its video button (Card/Content/Video)
// and Card/Close.
namespace engine {
class GameObject;
}
class UI_CoinSystem_Page;

UI_CoinSystem_Page& BuildCoinPage(engine::GameObject& canvas);
