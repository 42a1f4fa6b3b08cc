#pragma once
// Builds the hint button and the hint page under a gameplay canvas and wires their buttons.
//   <canvas>/HintButton                    opens the page
//   <canvas>/HintPage/Hint1, Hint2         the boxes; Hint2/Buy buys the second hint
//   <canvas>/HintPage/Close
namespace engine {
class GameObject;
}
class HintSystem;

HintSystem& BuildHintPage(engine::GameObject& canvas);
