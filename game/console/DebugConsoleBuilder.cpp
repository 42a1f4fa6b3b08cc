/*
 * Builds the console's widgets under core and hands DebugConsole the ones it drives: panel, rows,
 * filter label and entry. The component sits on the canvas root, not on the panel that opening and
 * closing switches, because its Update must see the toggle key while the panel is inactive.
 * Buttons call back into the component, which redraws the rows from the log.
 */
#include "console/DebugConsoleBuilder.h"

#include <string>

#include "console/DebugConsole.h"
#include "ui/CanvasOrder.h"
#include "ui/Widgets.h"

using engine::GameObject;
using Widgets::ArtPoint;

namespace {

constexpr float RowHeight = 56;
constexpr float FirstRowY = 190;  // art y of the top row's centre

engine::Text& AddLeftText(GameObject& parent, const char* name, const std::string& text, float fontSize,
                          engine::Vec2 at, engine::Vec2 size) {
    engine::Text& label = Widgets::AddText(parent, name, text, fontSize, at, size);
    label.Alignment = engine::Alignment::MiddleLeft;
    return label;
}

} // namespace

DebugConsole& BuildDebugConsole(GameObject& core) {
    GameObject& root = core.CreateChild("ConsoleCanvas");
    root.AddComponent<engine::Canvas>().SortOrder = CanvasOrder::Console;
    auto& console = root.AddComponent<DebugConsole>();
    // The button callbacks copy this ref and test it before each call, rather than hold the local
    // reference.
    engine::Ref<DebugConsole> self(console);

    // The shade takes every press the console's own widgets do not.
    GameObject& panel = Widgets::AddLayer(root, "Console");
    Widgets::Paint(panel, nullptr, Palette::Dim(0.97f));
    console.Panel = &panel;

    AddLeftText(panel, "Title", "console", 44, ArtPoint(200, 70), {320, 80});
    Widgets::AddButton(panel, "Filter", "Sprites/Ui/Button", ArtPoint(470, 70), {220, 90}, "all",
                       [self] { if (self) self->CycleFilter(); });
    // The path starts with the button's name given above, so the two must change together; Refresh
    // rewrites this caption when the filter changes.
    console.FilterLabel = panel.Find("Filter/Label")->GetComponent<engine::Text>();
    // One press moves 1 * 28 / 2 = 14 rows; Refresh clamps the offset at the oldest row.
    Widgets::AddButton(panel, "Older", "Sprites/Ui/Button_Gold", ArtPoint(660, 70), {130, 90}, "up",
                       [self] { if (self) self->Scroll(1); });
    Widgets::AddButton(panel, "Newer", "Sprites/Ui/Button_Gold", ArtPoint(800, 70), {130, 90}, "down",
                       [self] { if (self) self->Scroll(-1); });
    Widgets::AddButton(panel, "Close", "Sprites/Ui/Button_Red", ArtPoint(960, 70), {150, 90}, "close",
                       [self] { if (self) self->Toggle(); });

    GameObject& rows = Widgets::AddLayer(panel, "Lines");
    for (int row = 0; row < DebugConsole::RowCount; ++row) {
        const std::string name = "Line" + std::to_string(row);
        // The last of the 28 rows is centred at 190 + 56 * 27 = 1702, above the entry plate at
        // 1840; a larger RowCount or RowHeight eats into that gap. With no scroll it holds the
        // newest row.
        console.Rows[static_cast<std::size_t>(row)] =
            &AddLeftText(rows, name.c_str(), "", 30, ArtPoint(540, FirstRowY + RowHeight * row), {DebugConsole::RowWidth, RowHeight});
    }

    Widgets::AddImage(panel, "EntryPlate", nullptr, ArtPoint(540, 1840), {1040, 90}, Palette::Dim(1));
    GameObject& entry = panel.CreateChild("Entry");
    Widgets::Place(entry, ArtPoint(560, 1840), {1000, 80});
    auto& field = entry.AddComponent<engine::TextField>();
    field.FontSize = 36;
    field.Wrap = false;
    field.Alignment = engine::Alignment::MiddleLeft;
    field.Color = Palette::Cream;
    console.Entry = &field;
    AddLeftText(panel, "Prompt", ">", 36, ArtPoint(30, 1840), {40, 80});

    panel.SetActive(false);
    return console;
}
