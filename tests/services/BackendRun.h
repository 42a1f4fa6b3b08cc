#pragma once
// One run of the game's backend client: a headless world with HTTP and input, and the backend helper
// on its core object. Runs that share a profile are one device started again.
#include <string>

#include "engine/Http.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/BackendHelper.h"
#include "support/RealTime.h"

class BackendRun {
public:
    BackendRun(const std::string& profile, const std::string& address, float totalTimeout = 10)
        : world(engine::WorldSettings{.ProfilePath = profile}),
          http(world.AddModule<engine::Http>(world)),
          input(world.AddModule<engine::Input>(world)),
          helper(world.CreateObject("Core").AddComponent<BackendHelper>()) {
        engine::Log::Clear();
        helper.Settings.BaseAddress = address;
        helper.Settings.TotalTimeoutSeconds = totalTimeout;
        world.TickFixed();  // the helper starts: the login goes out
    }

    template <class Done>
    bool RunUntil(Done done) {
        return ::RunUntil(world, done);
    }
    // Until nothing is on its way.
    void Settle() {
        RunUntil([&] { return http.Pending() == 0; });
    }

    struct Report {
        int Counts = 0, Errors = 0, Count = -1;
    };
    // FinishLevel, run until one of its callbacks came.
    Report Finish(int levelIndex, bool newFinish) {
        auto report = std::make_shared<Report>();
        helper.FinishLevel(levelIndex, newFinish, [report](int count) { ++report->Counts, report->Count = count; },
                           [report] { ++report->Errors; });
        RunUntil([&] { return report->Counts + report->Errors > 0; });
        Settle();
        return *report;
    }

    static int LogLinesWith(const std::string& part) {
        int lines = 0;
        for (const engine::LogLine& line : engine::Log::Lines())
            if (line.Text.find(part) != std::string::npos) ++lines;
        return lines;
    }

    engine::World world;
    engine::Http& http;
    engine::Input& input;
    BackendHelper& helper;
};
