#include "menus/HolidayPanelsBuilder.h"

#include "menus/MenuScene.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;

namespace {

// Ui/HolidayPanel.svg: the title in its green header, the picture of the holiday table above the text.
constexpr Vec2 CardSize{900, 1200};

constexpr const char* TutorialTitle = "مرحله‌های عید";  // "holiday levels"
constexpr const char* TutorialLines[] = {
    "در اتاق عید هر روز",               // "in the holiday room every day"
    "یک مرحله‌ی تازه باز می‌شود.",       // "a new level opens"
    "هر کدام را ببری، سکه‌ی عیدی داری.",  // "each one won pays holiday coins"
    "فردا دوباره سر بزن!",               // "come back tomorrow"
};
constexpr const char* PlayLabel = "بازی کن";  // "play"
constexpr const char* NotAvailableTitle = "تا فردا صبر کن!";  // "wait until tomorrow"
constexpr const char* NotAvailableLines[] = {
    "مرحله‌ی عید امروز را بازی کرده‌ای.",  // "you have played today's holiday level"
    "فردا یک مرحله‌ی تازه باز می‌شود.",    // "tomorrow a new one opens"
};
constexpr const char* OkLabel = "باشه";  // "OK"

constexpr float LineHeight = 64;

GameObject& AddPanel(GameObject& canvas, const char* name, const char* title, std::initializer_list<const char*> lines) {
    Widgets::Page page = Widgets::AddPage(canvas, name, "Sprites/Ui/HolidayPanel", CardSize);
    Widgets::AddText(page.Card, "Title", Widgets::Shaped(title), 64, ArtPoint(450, 110, CardSize), {760, 100});
    // From under the picture (which ends at y 660), four lines clear of the button's top (y 992).
    float y = 718;
    for (const char* line : lines) {
        Widgets::AddText(page.Card, "Line", Widgets::Shaped(line), 44, ArtPoint(450, y, CardSize), {820, LineHeight},
                         Palette::Ink);
        y += LineHeight;
    }
    page.Root.SetActive(false);
    return page.Root;
}

} // namespace

void BuildHolidayPanels(GameObject& canvas, MenuScene& scene) {
    engine::Ref<MenuScene> controller(scene);

    GameObject& notAvailable = AddPanel(canvas, "EydNotAvailable", NotAvailableTitle,
                                        {NotAvailableLines[0], NotAvailableLines[1]});
    engine::Ref<GameObject> notAvailableRef(notAvailable);
    Widgets::AddButton(*notAvailable.Find("Card"), "Ok", "Sprites/Ui/Button", ArtPoint(450, 1060, CardSize), {400, 136},
                       Widgets::Shaped(OkLabel), [notAvailableRef] { if (notAvailableRef) notAvailableRef->SetActive(false); });
    scene.EydiLevelNotAvailbleObj = &notAvailable;

    GameObject& tutorial = AddPanel(canvas, "EydTutorial", TutorialTitle,
                                    {TutorialLines[0], TutorialLines[1], TutorialLines[2], TutorialLines[3]});
    engine::Ref<GameObject> tutorialRef(tutorial);
    GameObject& card = *tutorial.Find("Card");
    Widgets::AddButton(card, "Play", "Sprites/Ui/Button", ArtPoint(450, 1060, CardSize), {400, 136},
                       Widgets::Shaped(PlayLabel), [controller] { if (controller) controller->OnEydLevelToturialClickPlay(); });
    Widgets::AddIconButton(card, "Close", "Sprites/Ui/Icon_Close", ArtPoint(860, 40, CardSize),
                           [tutorialRef] { if (tutorialRef) tutorialRef->SetActive(false); });
    scene.EydiLevelToturialObj = &tutorial;
}
