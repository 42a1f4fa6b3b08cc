#pragma once
// Builds the hint button and the hint page under a gameplay canvas and wires their buttons.
//   <canvas>/Hints                                   the HintSystem
//   <canvas>/Hints/HintButton                        opens the page
//   <canvas>/Hints/HintPage/Card/Hint1, Hint2        the boxes; Hint2/Locked/Buy buys the second hint
//   <canvas>/Hints/HintPage/Card/Close
namespace engine {
class GameObject;
}
class HintSystem;

HintSystem& BuildHintPage(engine::GameObject& canvas);
