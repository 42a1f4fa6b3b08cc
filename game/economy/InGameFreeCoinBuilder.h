#pragma once
// Builds the level's free-coin button under a gameplay canvas: <canvas>/FreeCoin (the component) with
// its button FreeCoin/Button.
namespace engine {
class GameObject;
}
class UI_InGameFreeCoin;

UI_InGameFreeCoin& BuildInGameFreeCoin(engine::GameObject& canvas);
