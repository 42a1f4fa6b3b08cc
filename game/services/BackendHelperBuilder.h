#pragma once
// Builds the backend helper on the core object, with its two update pages under the core canvas:
// <canvas>/ForceUpdatePage (Card/Text, Card/Update: the game cannot go on) and
// <canvas>/AvailbleUpdatePage (Card/Text, Card/Update, Card/Later).
namespace engine {
class GameObject;
}
class BackendHelper;

BackendHelper& BuildBackendHelper(engine::GameObject& core, engine::GameObject& canvas);
