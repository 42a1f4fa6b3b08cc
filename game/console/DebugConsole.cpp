#include "console/DebugConsole.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "text/PersianChar.h"
#include "text/Utf.h"
#include "ui/Palette.h"

namespace {

bool Shows(DebugConsole::Filter filter, engine::LogLevel level) {
    switch (filter) {
    case DebugConsole::Filter::All: return true;
    case DebugConsole::Filter::Warnings: return level != engine::LogLevel::Info;
    case DebugConsole::Filter::Errors: return level == engine::LogLevel::Error;
    }
    return true;
}

engine::Color ColourOf(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Info: return Palette::Cream;
    case engine::LogLevel::Warning: return Palette::Gold;
    case engine::LogLevel::Error: return Palette::RedLight;
    }
    return Palette::Cream;
}

const char* FilterName(DebugConsole::Filter filter) {
    switch (filter) {
    case DebugConsole::Filter::All: return "all";
    case DebugConsole::Filter::Warnings: return "warnings";
    case DebugConsole::Filter::Errors: return "errors";
    }
    return "";
}

bool IsPersianLetter(char16_t unit) {
    const bool digit = (unit >= 0x0660 && unit <= 0x0669) || (unit >= 0x06F0 && unit <= 0x06F9);
    return (unit >= 0x0600 && unit <= 0x06FF && !digit) || (unit >= 0xFB50 && unit <= 0xFDFF) ||
           (unit >= 0xFE70 && unit <= 0xFEFF) || unit == 0x200C;
}

// A log line as a left-to-right row shows it: each run of Persian words (reading order in the log) and
// the spaces between them shaped into display order, the rest as it stands. Not shaped through the
// logging ShapeForDisplay: a line that is not UTF-8 stays as it is rather than log again.
std::string ForRow(const std::string& text) {
    if (std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; })) return text;
    std::optional<std::u16string> units = Utf8ToUtf16(text);
    if (!units) return text;
    static const PersianChar shaper;
    const std::u16string_view all(*units);
    std::u16string row;
    for (std::size_t at = 0; at < all.size();) {
        if (!IsPersianLetter(all[at])) {
            row += all[at++];
            continue;
        }
        std::size_t end = at + 1;  // past the run's last letter
        for (std::size_t next = end; next < all.size() && (all[next] == u' ' || IsPersianLetter(all[next])); ++next)
            if (all[next] != u' ') end = next + 1;
        row += shaper.OskelPersianText(all.substr(at, end - at));
        at = end;
    }
    return Utf16ToUtf8(row);
}

} // namespace

void DebugConsole::Awake() {
    _instance = this;
    _listener = engine::Log::Subscribe([this](const engine::LogLine&) { _dirty = true; });
}

void DebugConsole::OnDestroy() { engine::Log::Unsubscribe(_listener); }

void DebugConsole::Toggle() {
    if (!Panel) return;
    const bool open = !Panel->ActiveSelf();
    Panel->SetActive(open);
    if (!open) return;
    _scroll = 0;
    _dirty = true;
}

void DebugConsole::SetFilter(Filter filter) {
    _filter = filter;
    _scroll = 0;
    _dirty = true;
}

void DebugConsole::CycleFilter() {
    SetFilter(_filter == Filter::All ? Filter::Warnings : _filter == Filter::Warnings ? Filter::Errors : Filter::All);
}

void DebugConsole::Scroll(int halfPages) {
    _scroll = std::max(0, _scroll + halfPages * RowCount / 2);
    _dirty = true;
}

void DebugConsole::RunCommand(const std::string& line) {
    if (line.find_first_not_of(' ') == std::string::npos) return;
    engine::Log::Info("> " + line);
    if (line == "help") {
        std::string names;
        for (const std::string& name : GetWorld().Commands().Names()) names += (names.empty() ? "" : ", ") + name;
        engine::Log::Info("Console commands: " + names);
        return;
    }
    if (std::string error = GetWorld().Commands().RunLine(line); !error.empty()) engine::Log::Warning(error);
}

void DebugConsole::Update() {
    const engine::Input* input = engine::Input::Current();
    if (input && input->GetKeyDown(ToggleKey)) Toggle();
    if (!IsOpen()) return;
    if (Entry) {
        // The key that opens the console also types itself into the focused line in a window.
        std::string typed = Entry->GetText();
        if (std::erase(typed, '`') > 0) Entry->SetText(typed);
        if (input && (input->GetKeyDown("return") || input->GetKeyDown("keypad enter"))) {
            RunCommand(typed);
            Entry->SetText("");
        }
        // Return, or a press on the console's buttons, takes the focus; typing always goes to the line.
        Entry->SetFocused(true);
    }
    if (input && input->GetKeyDown("pageup")) Scroll(1);
    if (input && input->GetKeyDown("pagedown")) Scroll(-1);
    if (_dirty) Refresh();
}

void DebugConsole::Refresh() {
    _dirty = false;
    if (!Rows[0]) return;
    // From the newest line up, each as the rows it wraps into, until the scroll and a page are filled.
    struct Shown {
        std::string Text;
        engine::Color Colour;
    };
    std::vector<Shown> shown;  // newest row first
    const std::vector<engine::LogLine> lines = engine::Log::Lines();
    const std::size_t wanted = static_cast<std::size_t>(_scroll + RowCount);
    for (auto line = lines.rbegin(); line != lines.rend() && shown.size() < wanted; ++line) {
        if (!Shows(_filter, line->Level)) continue;
        const std::string text = std::string(engine::ToString(line->Level)) + ": " + ForRow(line->Text);
        std::vector<std::string> pieces = Rows[0]->BreakIntoLines(text, RowWidth);
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            shown.push_back({std::move(*piece), ColourOf(line->Level)});
    }
    _scroll = std::clamp(_scroll, 0, std::max(0, static_cast<int>(shown.size()) - RowCount));
    for (int row = 0; row < RowCount; ++row) {
        if (!Rows[row]) continue;
        const std::size_t index = static_cast<std::size_t>(_scroll + RowCount - 1 - row);
        Rows[row]->SetText(index < shown.size() ? shown[index].Text : "");
        if (index < shown.size()) Rows[row]->Color = shown[index].Colour;
    }
    if (FilterLabel) FilterLabel->SetText(FilterName(_filter));
}
