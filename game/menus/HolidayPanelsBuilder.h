#pragma once
// Builds the two holiday-level panels of the menu scene under a canvas, hidden:
//   <canvas>/EydNotAvailable/Card/Ok       today's holiday level is played: come back tomorrow
//   <canvas>/EydTutorial/Card/Play, Close  the first time: what the holiday levels are
namespace engine {
class GameObject;
}
class MenuScene;

void BuildHolidayPanels(engine::GameObject& canvas, MenuScene& scene);
