#pragma once
// Builds the black page of the scene changes under a canvas: <canvas>/BlackPage/Black, hidden until a
// fade shows it.
namespace engine {
class GameObject;
}
class BlackPage;

BlackPage& BuildBlackPage(engine::GameObject& canvas);
