// The level database's part of the boot with 16 rooms of 24 levels: reading the content file and
// building the playable list. The first boot draws and saves every room's order (16 x 24 store
// writes); later boots read the orders back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/LevelsDatabase.h"
#include "engine/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int Rooms = 16;

// A content folder with the generated database, and a profile path beside it.
struct Fixture {
    fs::path Root = fs::temp_directory_path() / "otagh-bench-boot";

    Fixture() {
        LevelsDatabase database;
        database.Alphabets = {"ا", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ", "س", "ش"};
        for (int r = 0; r < Rooms; ++r) {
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
                room.Levels.push_back(level);
            }
            database.RoomsLevels.push_back(room);
            database.Rooms.push_back({"Room", "RoomScene" + std::to_string(r), room.MyRoomType});
        }
        database.EydRoom.RoomIndex = 99;
        database.EydRoom.MyRoomType = RoomType::Room16;
        fs::create_directories(Root / "DataBases");
        std::ofstream(Root / "DataBases/Levels.json") << database.ToJson().dump(2);
    }
    ~Fixture() { fs::remove_all(Root); }

    std::string Profile() const { return (Root / "profile.db").string(); }
    void DeleteProfile() const {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Profile() + suffix);
    }
    engine::WorldSettings Settings() const {
        engine::WorldSettings settings;
        settings.ContentRoot = Root.string();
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

void BM_FirstBootDrawsEveryOrder(benchmark::State& state) {
    Fixture fixture;
    std::unique_ptr<engine::World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();  // closing the store is not part of a boot
        fixture.DeleteProfile();
        world = std::make_unique<engine::World>(fixture.Settings());
        state.ResumeTiming();
        Boot(state);
    }
    LevelsDatabase::Unload();
}
BENCHMARK(BM_FirstBootDrawsEveryOrder)->Unit(benchmark::kMillisecond);

void BM_LaterBootReadsTheOrders(benchmark::State& state) {
    Fixture fixture;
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
    LevelsDatabase::Unload();
}
BENCHMARK(BM_LaterBootReadsTheOrders)->Unit(benchmark::kMillisecond);

} // namespace
