// The level database's part of the boot: reading the content file and building the playable list,
// on the shipped content and on a generated one of 16 rooms of 24 levels. The first boot draws and
// saves every room's order (24 store writes a room); later boots read the orders back. The "room"
// counter is the time a boot spends per room (the goal: under 1 ms for the first boot).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/LevelsDatabase.h"
#include "engine/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int GeneratedRooms = 16;

LevelsDatabase GeneratedDatabase() {
    LevelsDatabase database;
    database.Alphabets = {"ا", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ", "س", "ش"};
    for (int r = 0; r < GeneratedRooms; ++r) {
        RoomLevels room;
        room.RoomIndex = r + 1;
        room.MyRoomType = static_cast<RoomType>(r);
        room.FreezeCount = r == 0 ? 4 : 0;
        for (int t = 0; t < LevelsDatabase::RoomSize; ++t) {
            LevelClass level;
            level.Name = "R" + std::to_string(r) + "L" + std::to_string(t);
            level.Word = "کتاب " + std::to_string(r * 100 + t);
            level.WordLetters = LevelsDatabase::LettersOf(level.Word);
            level.OtherLetters = {"ژ", "ث", "ذ"};
            level.Hint1 = "یک راهنمای کوتاه\nدر دو خط";
            level.Hint2 = "راهنمای دوم";
            level.SceneName = level.Name + "Clues";
            room.Levels.push_back(level);
        }
        database.RoomsLevels.push_back(room);
        database.Rooms.push_back({"Room", "RoomScene" + std::to_string(r), room.MyRoomType});
    }
    database.EydRoom.RoomIndex = 99;
    database.EydRoom.MyRoomType = RoomType::Room16;
    return database;
}

// The content a boot reads (shipped, or generated into a scratch folder) and a profile path in the
// scratch folder.
struct Fixture {
    fs::path Scratch = fs::temp_directory_path() / "otagh-bench-boot";
    fs::path Content;

    explicit Fixture(bool shipped) {
        fs::remove_all(Scratch);
        fs::create_directories(Scratch);
        if (shipped) {
            Content = OTAGH_DEFAULT_CONTENT_DIR;
        } else {
            Content = Scratch / "content";
            fs::create_directories(Content / "DataBases");
            std::ofstream(Content / "DataBases/Levels.json") << GeneratedDatabase().ToJson().dump(2);
        }
    }
    ~Fixture() { fs::remove_all(Scratch); }

    std::string Profile() const { return (Scratch / "profile.db").string(); }
    void DeleteProfile() const {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Profile() + suffix);
    }
    engine::WorldSettings Settings() const {
        engine::WorldSettings settings;
        settings.ContentRoot = Content.string();
        settings.ProfilePath = Profile();
        return settings;
    }
};

void Boot(benchmark::State& state) {
    LevelsDatabase::Unload();
    LevelsDatabase* database = LevelsDatabase::Instance();
    if (!database) {
        state.SkipWithError(LevelsDatabase::LoadError().c_str());
        return;
    }
    database->LoadLevels();
    benchmark::DoNotOptimize(database->Levels.data());
}

// Time per room: the iterations' time divided by the rooms each one booted.
void CountRooms(benchmark::State& state) {
    const LevelsDatabase* database = LevelsDatabase::Instance();
    const double rooms = database ? static_cast<double>(database->RoomsLevels.size()) : 0.0;
    state.counters["rooms"] = rooms;
    state.counters["room"] = benchmark::Counter(rooms, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// range(0): 1 boots the shipped content, 0 the generated one.
void BM_FirstBootDrawsEveryOrder(benchmark::State& state) {
    Fixture fixture(state.range(0) == 1);
    std::unique_ptr<engine::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();  // closing the store is not part of a boot
        fixture.DeleteProfile();
        world = std::make_unique<engine::World>(fixture.Settings());
        state.ResumeTiming();
        Boot(state);
    }
    CountRooms(state);
    LevelsDatabase::Unload();
}
BENCHMARK(BM_FirstBootDrawsEveryOrder)->ArgName("shipped")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LaterBootReadsTheOrders(benchmark::State& state) {
    Fixture fixture(state.range(0) == 1);
    {
        engine::World world(fixture.Settings());
        Boot(state);
    }
    std::unique_ptr<engine::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        world = std::make_unique<engine::World>(fixture.Settings());
        state.ResumeTiming();
        Boot(state);
    }
    CountRooms(state);
    LevelsDatabase::Unload();
}
BENCHMARK(BM_LaterBootReadsTheOrders)->ArgName("shipped")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
