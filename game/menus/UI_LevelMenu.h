#pragma once
// The level menu: one page a room, 24 level buttons a page, revealed one after another; the room's
// character behind them, a black silhouette under a question mark until the room is passed. Paging
// back is free; paging forward stops at the page of the current level, with a message.
//
//   PageOfCurrentLevel(current, pageCount)   the page Active opens, always a page that exists
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

class UI_LevelsButton;

class UI_LevelMenu : public engine::Component {
public:
    static constexpr int LevelsInPage = 24;
    static constexpr float RevealStep = 0.02f;  // seconds between two buttons

    int maxPage = 0;
    int PageCount = 0;
    int CurrentPage = 0;
    std::function<UI_LevelsButton&(engine::GameObject& parent)> ButtonTemplate;
    std::vector<engine::Ref<UI_LevelsButton>> Buttons;
    engine::Ref<engine::RectTransform> ParentOfButtons;
    engine::Ref<engine::Button> BackPage;
    engine::Ref<engine::Button> NextPage;
    engine::Ref<engine::RectTransform> AvatarParent;
    engine::Ref<engine::GameObject> CurrentAvatar;
    engine::Ref<engine::GameObject> QuestionMarkObj;

    // current is the level database's CurrentLevel(): -2 when every level is done.
    static int PageOfCurrentLevel(int current, int pageCount);

    void Active();
    void Deactive();
    void GotoPage(int n);
    void CheckPageButtons();
    void OnClickBack();
    void OnClickBackPage();
    void OnClickNextPage();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine GoPage(int n);
    void CountPages();
    // The room character of the level's room, drawn black when hidden; null when the room has none.
    engine::GameObject* MakeRoomCharacter(int levelIndex, bool hidden);

    engine::RoutineHandle _goPage;  // the running GoPage, or none
};
