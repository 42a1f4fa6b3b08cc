#include "console/DebugConsole.h"

#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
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
    std::vector<engine::LogLine> shown;
    for (engine::LogLine& line : engine::Log::Lines())
        if (Shows(_filter, line.Level)) shown.push_back(std::move(line));
    const int count = static_cast<int>(shown.size());
    _scroll = std::clamp(_scroll, 0, std::max(0, count - RowCount));
    // The newest line at the bottom row, older ones above it.
    const int last = count - 1 - _scroll;
    for (int row = 0; row < RowCount; ++row) {
        if (!Rows[row]) continue;
        const int index = last - (RowCount - 1 - row);
        if (index < 0) {
            Rows[row]->SetText("");
            continue;
        }
        Rows[row]->SetText(std::string(engine::ToString(shown[index].Level)) + ": " + shown[index].Text);
        Rows[row]->Color = ColourOf(shown[index].Level);
    }
    if (FilterLabel) FilterLabel->SetText(FilterName(_filter));
}
