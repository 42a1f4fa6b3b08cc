#pragma once
// The quiz panel on the core object: a shade that takes every press, the question mark over a column
// that the buttons are placed in, and the button template.
#include "engine/Object.h"

namespace MultiQuestion {

class MultiQuestionSystem;

// Under canvas (covering the whole screen), before the conversation overlay so the answers play over
// it; the system goes on owner.
MultiQuestionSystem& BuildMultiQuestionPanel(engine::GameObject& owner, engine::GameObject& canvas);

} // namespace MultiQuestion
