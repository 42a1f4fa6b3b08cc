#pragma once
// Builds the coin counter under a canvas: <canvas>/CoinBoard, in the upper-right corner, with its icon,
// the plus that opens the coin page, and the popups of the changes.
namespace engine {
class GameObject;
}
class CoinSystemBoard;

CoinSystemBoard& BuildCoinBoard(engine::GameObject& canvas);
