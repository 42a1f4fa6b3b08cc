/*
 * Lays out the level menu and hands UI_LevelMenu the parts it works with. The grid is left empty:
 * the menu receives MakeLevelButton as its template, and the grid layout arranges whatever buttons
 * are created under ParentOfButtons. Clicks on the back button and the page arrows go to the menu
 * component through a Ref that is tested first.
 */
#include "menus/LevelMenuBuilder.h"

#include "menus/UI_LevelMenu.h"
#include "menus/UI_LevelsButton.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace {

constexpr const char* Title = "مرحله‌ها";  // "levels"

// The grid of Ui/LevelMenu.svg: four columns of six, read from the upper right as Persian is.
constexpr Vec2 ButtonSize{150, 150};
constexpr Vec2 GridSpacing{40, 18};
// With the grid 990 high, it spans y 704 to 1694, between the avatar area, which ends at 620, and
// the page arrows at 1800.
constexpr float GridCentreY = 1199;

// Makes one complete button under parent and wires its parts to the component. The number starts
// empty, and both the lock and the tick are created without being hidden here.
UI_LevelsButton& MakeLevelButton(GameObject& parent) {
    GameObject& object = parent.CreateChild("Level");
    // The zero position is only a start, since the grid layout of the parent places the button.
    auto& rect = Widgets::Place(object, {0, 0}, ButtonSize);
    Widgets::Paint(object, "Sprites/Ui/LevelButton");
    auto& button = object.AddComponent<UI_LevelsButton>();
    button.MyRect = &rect;
    engine::Ref<UI_LevelsButton> self(button);
    object.AddComponent<engine::Button>().OnClick.Add([self] { if (self) self->OnClick(); });
    // Points inside the button are measured on its own 150 by 150 art, so x 75 is the middle.
    button.LevelNumber = &Widgets::AddText(object, "Number", "", 64, ArtPoint(75, 70, ButtonSize), {140, 100}, Palette::Ink);
    button.LockObj = &Widgets::AddImage(object, "Lock", "Sprites/Ui/Lock", ArtPoint(75, 72, ButtonSize), {70, 80}).Owner();
    button.TickObj = &Widgets::AddImage(object, "Tick", "Sprites/Ui/Tick", ArtPoint(124, 122, ButtonSize), {56, 56}, Palette::Green).Owner();
    button.MyAnimator = &Widgets::AddAnimator(object, "Animations/LevelButton");
    return button;
}

} // namespace

UI_LevelMenu& BuildLevelMenu(GameObject& canvas) {
    GameObject& root = Widgets::AddLayer(canvas, "LevelMenu");
    root.AddComponent<engine::Image>().Color = Palette::Backdrop;
    Widgets::AddImage(root, "Art", "Sprites/Ui/LevelMenu", {0, 0}, Widgets::PageSize);
    auto& menu = root.AddComponent<UI_LevelMenu>();
    engine::Ref<UI_LevelMenu> self(menu);

    Widgets::AddText(root, "Title", Widgets::Shaped(Title), 72, ArtPoint(540, 120), {600, 110});
    Widgets::AddIconButton(root, "Back", "Sprites/Ui/Icon_Menu", ArtPoint(110, 300),
                           [self] { if (self) self->OnClickBack(); });

    GameObject& avatar = root.CreateChild("Avatar");
    menu.AvatarParent = &Widgets::Place(avatar, ArtPoint(540, 450), {360, 340});
    menu.QuestionMarkObj =
        &Widgets::AddImage(avatar, "QuestionMark", "Sprites/Ui/QuestionMark", {0, 0}, {160, 240}, Palette::Gold).Owner();

    GameObject& grid = root.CreateChild("Buttons");
    // Each row or column has one gap fewer than it has cells: 4 * 150 + 3 * 40 = 720 wide and 6 *
    // 150 + 5 * 18 = 990 high. The 4 must agree with ColumnCount below.
    const Vec2 gridSize{4 * ButtonSize.X + 3 * GridSpacing.X, 6 * ButtonSize.Y + 5 * GridSpacing.Y};
    menu.ParentOfButtons = &Widgets::Place(grid, ArtPoint(540, GridCentreY), gridSize);
    auto& layout = grid.AddComponent<engine::GridLayout>();
    layout.CellSize = ButtonSize;
    layout.Spacing = GridSpacing;
    layout.StartCorner = engine::Corner::UpperRight;
    // Keeps a page with fewer than 24 buttons against the upper right, where reading starts.
    layout.ChildAlignment = engine::Alignment::UpperRight;
    layout.ColumnCount = 4;
    menu.ButtonTemplate = MakeLevelButton;

    // Persian pages turn leftwards: the next page is on the left, its arrow pointing left.
    menu.NextPage = &Widgets::AddIconButton(root, "NextPage", "Sprites/Ui/Icon_Next", ArtPoint(150, 1800),
                                            [self] { if (self) self->OnClickNextPage(); });
    engine::Button& back = Widgets::AddIconButton(root, "BackPage", "Sprites/Ui/Icon_Next", ArtPoint(930, 1800),
                                                  [self] { if (self) self->OnClickBackPage(); });
    // The same picture serves both arrows, mirrored here to point right. Only the icon child is
    // flipped, not the button, and this needs AddIconButton to have named that child "Icon".
    back.Owner().Find("Icon")->LocalScale = {-1, 1, 1};
    menu.BackPage = &back;
    return menu;
}
