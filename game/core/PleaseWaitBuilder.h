#pragma once
// Builds the please-wait screen under a canvas and hands it to the core: <canvas>/PleaseWait/Message,
// hidden until the boot stops on an error or a wait.
namespace engine {
class GameObject;
}
class Core;

void BuildPleaseWait(engine::GameObject& canvas, Core& core);
