#include "events/GiftWindowBuilder.h"

#include <optional>
#include <string>

#include "core/FieldReader.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "events/ChanceEgg.h"
#include "events/Eidi.h"
#include "events/GiftTable.h"
#include "ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using Widgets::ArtPoint;
using Zembrot::ChanceEgg;
using Zembrot::Eidi;

namespace {

// Ui/GiftWindow.svg: a teal header with the title, the cream field below it for the eggs.
constexpr Vec2 CardSize{960, 1240};
// Sprites/Eggs: every part of an egg is drawn on the same 240 x 320 canvas.
constexpr Vec2 EggSize{240, 320};
constexpr float EggY = 640;
constexpr float EggX[] = {780, 480, 180};  // the first egg on the right, as a Persian reader starts
constexpr Vec2 PanelSize{900, 600};        // the lock and no-more-gifts panels, over the eggs
constexpr float PanelY = 680;
constexpr Vec2 ReceiveSize{380, 120};       // Ui/Button_Receive.svg: the bow at its left end, x 24-88

constexpr const char* Title = "عیدی";                        // "holiday gift"
constexpr const char* Prompt = "یکی از تخم‌مرغ‌ها را بشکن!";  // "break one of the eggs!"
constexpr const char* LockLines[] = {
    "عیدی امروزت را گرفتی!",      // "you have taken today's gift"
    "فردا دوباره سر بزن.",         // "come back tomorrow"
};
constexpr const char* NoMoreLines[] = {
    "همه‌ی عیدی‌ها را گرفتی!",     // "you have taken every gift"
    "سال خوبی داشته باشی!",       // "have a good year"
};

void ReadGifts(engine::World& world, Eidi& eidi) {
    // Content without gifts has a window that says there are none.
    if (!world.Resources().Find(Zembrot::GiftTable::ResourcePath, {".json"})) {
        engine::Log::Warning(std::string(Zembrot::GiftTable::ResourcePath) + ".json is missing: no gifts to give");
        return;
    }
    std::string error;
    const std::optional<nlohmann::json> document = world.Resources().LoadJson(Zembrot::GiftTable::ResourcePath, &error);
    if (!document) {
        engine::Log::Error("Gift window: " + error);
        return;
    }
    FieldReader reader;
    const Zembrot::GiftTable table = Zembrot::GiftTable::Read(*document, reader);
    if (!reader.Ok()) engine::Log::Error(std::string(Zembrot::GiftTable::ResourcePath) + ".json: " + reader.Summary());
    eidi.serieFormat = table.serieFormat;
    eidi.series = table.series;
    for (const auto& gift : table.gifts)
        eidi.gifts.push_back({gift.name, gift.image.empty() ? nullptr : Widgets::LoadSprite(gift.image), gift.CoinCount});
    for (const auto& decoration : table.decorations)
        eidi.decorations.push_back({decoration.color, Widgets::LoadSprite(decoration.topDesign),
                                    Widgets::LoadSprite(decoration.bottomDesign)});
}

engine::Image& AddPart(GameObject& parent, const char* name, const char* sprite = nullptr) {
    engine::Image& image = Widgets::AddImage(parent, name, sprite, {0, 0}, EggSize, Palette::AsDrawn);
    // A design comes with the decoration (ChanceEgg::Decorate); until then it draws nothing.
    if (!sprite) image.SetEnabled(false);
    return image;
}

ChanceEgg& AddEgg(GameObject& content, int k) {
    GameObject& object = content.CreateChild("Egg" + std::to_string(k));
    Widgets::Place(object, ArtPoint(EggX[k], EggY, CardSize), EggSize);
    // The whole egg takes the tap.
    object.AddComponent<engine::Image>().Color = Palette::WithAlpha(Palette::AsDrawn, 0);
    auto& egg = object.AddComponent<ChanceEgg>();
    engine::Ref<ChanceEgg> self(egg);
    object.AddComponent<engine::Button>().OnClick.Add([self] { if (self) self->Button_Clicked(); });

    // The gift rises out of the cup behind its front; its name comes under the egg.
    engine::Image& picture = Widgets::AddImage(object, "Picture", nullptr, {0, 40}, {180, 180}, Palette::AsDrawn);
    picture.PreserveAspect = true;
    egg.insideImage = &picture;
    egg.bottomEgg = &AddPart(object, "BottomEgg", "Sprites/Eggs/Egg_Bottom");
    egg.fullEgg = &AddPart(object, "Whole", "Sprites/Eggs/Egg_Whole");
    egg.bottom = &AddPart(object, "Bottom");
    egg.top1 = &AddPart(object, "Top1");
    GameObject& cap = Widgets::AddLayer(object, "Cap");
    egg.topEgg = &AddPart(cap, "TopEgg", "Sprites/Eggs/Egg_Top");
    egg.top2 = &AddPart(cap, "Top2");
    // Under the grass the eggs stand in (Ui/GiftWindow.svg, down to y 866).
    egg.insideText = &Widgets::AddText(object, "Name", "", 44, {0, -270}, {320, 70}, Palette::Ink);
    egg.myAnimator = &Widgets::AddAnimator(object, "Animations/ChanceEgg");
    return egg;
}

GameObject& AddPanel(GameObject& card, const char* name, const char* sprite, const char* const (&lines)[2]) {
    engine::GameObject& panel = card.CreateChild(name);
    Widgets::Place(panel, ArtPoint(480, PanelY, CardSize), PanelSize);
    // A raycast target: taps on the eggs under it go nowhere.
    Widgets::Paint(panel, sprite);
    float y = 430;
    for (const char* line : lines) {
        Widgets::AddText(panel, "Line", Widgets::Shaped(line), 48, ArtPoint(450, y, PanelSize), {860, 70}, Palette::Ink);
        y += 80;
    }
    panel.SetActive(false);
    return panel;
}

} // namespace

Eidi& BuildGiftWindow(GameObject& canvas) {
    GameObject& holder = Widgets::AddLayer(canvas, "Gifts");
    Eidi& eidi = holder.AddComponent<Eidi>();
    ReadGifts(canvas.GetWorld(), eidi);
    engine::Ref<Eidi> self(eidi);

    Widgets::Page page = Widgets::AddPage(holder, "Root", "Sprites/Ui/GiftWindow", CardSize);
    eidi.root = &page.Root;
    eidi.window = &page.Card;
    Widgets::AddText(page.Card, "Title", Widgets::Shaped(Title), 72, ArtPoint(480, 80, CardSize), {700, 110});
    Widgets::AddIconButton(page.Card, "Close", "Sprites/Ui/Icon_Close", ArtPoint(910, 50, CardSize),
                           [self] { if (self) self->OKButton_Click(); });

    GameObject& content = Widgets::AddLayer(page.Card, "Content");
    eidi.windowContent = &content;
    eidi.serieText = &Widgets::AddText(content, "Serie", "", 58, ArtPoint(480, 235, CardSize), {860, 90}, Palette::Ink);
    Widgets::AddText(content, "Prompt", Widgets::Shaped(Prompt), 44, ArtPoint(480, 320, CardSize), {860, 70}, Palette::Ink);
    for (int k = 0; k < 3; ++k) eidi.eggs.push_back(&AddEgg(content, k));
    engine::Button& receive = Widgets::AddButton(content, "Recieve", "Sprites/Ui/Button_Receive",
                                                 ArtPoint(480, 1080, CardSize), ReceiveSize, "",
                                                 [self] { if (self) self->RecieveButton_Click(); });
    eidi.recieveButton = &receive.Owner();
    eidi.recieveButtonTransform = receive.Owner().GetComponent<engine::RectTransform>();
    // Filled with the gift's coins when the button shows; the ribbon on the art's left end stays clear.
    eidi.recieveButtonText = &Widgets::AddText(receive.Owner(), "Label", "", 40, {38, 4}, {280, 100});
    eidi.recieveButton->SetActive(false);

    eidi.lockPanel = &AddPanel(page.Card, "Lock", "Sprites/Ui/GiftLock", LockLines);
    eidi.noMoreGiftsPanel = &AddPanel(page.Card, "NoMoreGifts", "Sprites/Ui/GiftsDone", NoMoreLines);
    page.Root.SetActive(false);
    return eidi;
}
