#pragma once
// The game's lines on the world's command table (engine/Commands.h), which scripts and the debug
// console share:
//   level N     play level N, counted from 1, as the tester's level jump does (c, the number, v)
//   conversation NAME   play content/Story/Conversations/NAME.json over whatever runs, half a second later
//   quiz NAME   open the quiz content/Story/Quizzes/NAME.json; its end is logged (MultiQuestionSystem.h)
//   talk NAME   play a level talk (content/Story/LevelTalks.json) on the level's television (StoryManager.h)
//   coins N     development builds only: the wallet holds N coins
namespace engine {
class World;
}

void AddGameCommands(engine::World& world);
