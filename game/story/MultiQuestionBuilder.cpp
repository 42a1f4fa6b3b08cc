#include "story/MultiQuestionBuilder.h"

#include "story/MultiQuestionSystem.h"
#include "story/UI_MultiQuestion_Button.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace MultiQuestion {

namespace {

constexpr Vec2 ButtonSize{880, 150};
constexpr float ButtonSpacing = 34;
constexpr int MostButtons = 7;  // the column's height: six questions and the closing button fit
constexpr float LabelSize = 50;

UI_MultiQuestion_Button& MakeQuestionButton(GameObject& parent) {
    GameObject& object = parent.CreateChild("Question");
    auto& rect = Widgets::Place(object, {0, 0}, ButtonSize);
    Widgets::Paint(object, "Sprites/Ui/QuizButton", Palette::Teal);
    auto& button = object.AddComponent<UI_MultiQuestion_Button>();
    button.Root = &object;
    button.MyRectTransform = &rect;
    auto& widget = object.AddComponent<engine::Button>();
    // An answered question stays solid, greyed, with a tick: the half-transparent default let the room
    // behind show through it.
    widget.DisabledTint = {0.62f, 0.62f, 0.62f, 1};
    engine::Ref<UI_MultiQuestion_Button> self(button);
    widget.OnClick.Add([self] { if (self) self->OnClick(); });
    button.MyButton = &widget;
    // Left of the gold bullet on the art's right, where a Persian line begins.
    button.MyText = &Widgets::AddText(object, "Label", "", LabelSize, ArtPoint(400, 68, ButtonSize), {700, 110});
    button.UsedMark = &Widgets::AddImage(object, "Used", "Sprites/Ui/Tick", ArtPoint(806, 66, ButtonSize), {64, 64}, Palette::Green).Owner();
    button.MyAnimator = &Widgets::AddAnimator(object, "Animations/QuizButton");
    return button;
}

} // namespace

MultiQuestionSystem& BuildMultiQuestionPanel(GameObject& owner, GameObject& canvas) {
    GameObject& root = Widgets::AddLayer(canvas, "Quiz");
    // Darker than a page's shade: the column stands over any scene, the menu's busy art as well.
    root.AddComponent<engine::Image>().Color = Palette::Dim(0.7f);
    Widgets::AddImage(root, "QuestionMark", "Sprites/Ui/QuestionMark", ArtPoint(540, 300), {160, 240}, Palette::Gold);

    GameObject& column = root.CreateChild("Buttons");
    const Vec2 columnSize{ButtonSize.X, MostButtons * ButtonSize.Y + (MostButtons - 1) * ButtonSpacing};
    auto& columnRect = Widgets::Place(column, ArtPoint(540, 1100), columnSize);
    auto& layout = column.AddComponent<engine::GridLayout>();
    layout.CellSize = ButtonSize;
    layout.Spacing = {0, ButtonSpacing};
    layout.ColumnCount = 1;
    layout.ChildAlignment = engine::Alignment::UpperCenter;

    auto& system = owner.AddComponent<MultiQuestionSystem>();
    system.Root = &root;
    system.ParentOfButtonsRect = &columnRect;
    system.ButtonTemplate = MakeQuestionButton;
    root.SetActive(false);
    return system;
}

} // namespace MultiQuestion
