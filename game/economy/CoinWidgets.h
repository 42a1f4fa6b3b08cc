#pragma once
// Builders of the wallet's widgets, in code.
//   BuildCoinBoard   <canvas>/CoinBoard: the counter in the upper-right corner with its icon and popups
//   BuildCoinPage    <canvas>/CoinPage: the coin page with its video button (Page/Video) and Page/Close
namespace engine {
class GameObject;
}
class CoinSystemBoard;
class UI_CoinSystem_Page;

CoinSystemBoard& BuildCoinBoard(engine::GameObject& canvas);
UI_CoinSystem_Page& BuildCoinPage(engine::GameObject& canvas);
