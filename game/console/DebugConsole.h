#pragma once
// The debug console: the newest lines of the log (engine/Log.h) with their level's colour, a long one
// wrapped onto the rows below and Persian words shaped, scrolled and filtered by level, and a line to
// type the commands that scripts run too (World::Commands(): clock, level, and in development builds
// the ones that change saved data). The back-quote key opens and closes it; on a touch device, the
// settings page's version line once debug mode is on. While open it is drawn over every canvas and
// takes every press, and the room and the keyboard shortcuts ignore the player.
#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class DebugConsole : public engine::Component {
public:
    static constexpr int RowCount = 28;
    static constexpr float RowWidth = 1020;  // canvas units: a longer line wraps onto the rows below
    static constexpr const char* ToggleKey = "`";

    // What the list shows: every line, or from warnings up, or errors only.
    enum class Filter { All, Warnings, Errors };

    static DebugConsole* Instance() { return _instance.Get(); }
    static bool IsOpen() { return _instance && _instance->Panel && _instance->Panel->ActiveSelf(); }

    engine::Ref<engine::GameObject> Panel;
    std::array<engine::Ref<engine::Text>, RowCount> Rows;  // top to bottom
    engine::Ref<engine::TextField> Entry;
    engine::Ref<engine::Text> FilterLabel;

    void Toggle();
    void SetFilter(Filter filter);
    void CycleFilter();
    // By half a page, towards older (positive) or newer lines.
    void Scroll(int halfPages);
    // Runs a typed line through the world's command table; the line and any error go to the log.
    void RunCommand(const std::string& line);

    Filter CurrentFilter() const { return _filter; }
    int ScrollOffset() const { return _scroll; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    Filter _filter = Filter::All;
    int _scroll = 0;  // rows up from the newest
    int _listener = 0;
    bool _dirty = true;
    static inline engine::Ref<DebugConsole> _instance;
};
