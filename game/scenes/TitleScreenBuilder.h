#pragma once
// Builds the title screen under a canvas: <canvas>/TitleScreen, a tap anywhere on it plays.
namespace engine {
class GameObject;
}
class TitleScreen;

TitleScreen& BuildTitleScreen(engine::GameObject& canvas);
