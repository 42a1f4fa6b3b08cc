// A winning play with purchases, killed at each of its store writes: the store always opens whole, and
// the coins are always what the flags say was paid and bought.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "GameplayWorld.h"
#include "core/LevelClass.h"
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "gameplay/KeyboardScript.h"
#include "support/KillPoints.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

// About the number of store writes of the play below; the seeded kills land in 1 to this.
constexpr int WritesOfThePlay = 200;

// What the level's flags say the coins must be.
struct Ledger {
    std::string Paid, Lamps, Bomb, Hint2;
    int Win = 0, Lamp = 0, BombPrice = 0, Hint2Price = 0;

    Ledger(const LevelClass& level, const MainManager& main)
        : Paid("-Level" + std::to_string(level.OrginalCode) + "-IsCoinRewrded"),
          Lamps("-Level" + std::to_string(level.OrginalCode) + "-LetterLampPurchasedCount"),
          Bomb("Level" + std::to_string(level.OrginalCode) + "-LetterBombPurchasedCount"),
          Hint2("-" + level.Name + "-Hint2Purchased"),
          Win(main.WinCoin()), Lamp(main.LampCoin), BombPrice(main.BombCoin), Hint2Price(main.Hint2Coin) {}

    Ledger() = default;
    void Save(const fs::path& file) const {
        std::ofstream(file) << Paid << ' ' << Lamps << ' ' << Bomb << ' ' << Hint2 << ' ' << Win << ' ' << Lamp << ' '
                            << BombPrice << ' ' << Hint2Price;
    }
    static std::optional<Ledger> Load(const fs::path& file) {
        Ledger ledger;
        std::ifstream in(file);
        if (in >> ledger.Paid >> ledger.Lamps >> ledger.Bomb >> ledger.Hint2 >> ledger.Win >> ledger.Lamp >> ledger.BombPrice >>
            ledger.Hint2Price)
            return ledger;
        return std::nullopt;
    }

    int Expected(const engine::Prefs& store) const {
        if (Paid.empty()) return CoinSystem::FirstCoin;
        return CoinSystem::FirstCoin + Win * store.GetInt(Paid) - Lamp * store.GetInt(Lamps) -
               BombPrice * (store.GetInt(Bomb) > 0 ? 1 : 0) - Hint2Price * store.GetInt(Hint2);
    }
};

// Plays level 1 of a fresh profile: buys the second hint, a letter lamp and a letter bomb, then wins
// (its conversations tapped through).
// Returns the ledger of the level played, also saved to ledgerFile once the level is known.
std::optional<Ledger> PlayToTheWin(const fs::path& profile, const fs::path& ledgerFile) {
    GameplayWorld game(OTAGH_DEFAULT_CONTENT_DIR, profile.string());
    game.Play(0);
    const LevelClass& level = *MainManager::Instance()->GetCurrentLevel();
    Ledger ledger(level, *MainManager::Instance());
    ledger.Save(ledgerFile);
    game.Press("Pages/Hints/HintButton");
    game.Seconds(1);
    game.Press("Pages/Hints/HintPage/Card/Hint2/Locked/Buy");
    game.Seconds(1);
    game.Press("Pages/Hints/HintPage/Card/Close");
    game.Seconds(1);
    game.Press("Canvas/KeyboardButton");
    game.Seconds(1);
    game.Press("KeyboardCanvas/Keyboard/Page/Panel/Lamp");
    game.Seconds(1);
    game.Press("KeyboardCanvas/Keyboard/Page/Panel/Bomb");
    game.Seconds(1);
    EXPECT_EQ(PressAnswer(game.world, level.Word), "");
    game.Seconds(1);
    game.TapThroughConversation();  // the level's end conversation comes before the win
    game.Seconds(4);
    return ledger;
}

// The store a kill left: it opens without being set aside and holds coins that match its flags.
void ExpectWhole(const fs::path& file, const Ledger& ledger, const std::string& when) {
    engine::Log::Clear();
    engine::Prefs store(file.string());
    EXPECT_EQ(store.Path(), file.string()) << when;
    for (const engine::LogLine& line : engine::Log::Lines())
        EXPECT_NE(line.Level, engine::LogLevel::Error) << when << ": " << line.Text;
    EXPECT_EQ(store.GetInt(CoinSystem::CoinKey, CoinSystem::FirstCoin), ledger.Expected(store)) << when;
}

// No file beside the store's own: nothing was set aside as damaged.
bool OnlyTheStoreIn(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
}

class KilledPlay : public ::testing::Test {
protected:
    fs::path folder = TempPath("otagh-killed-play");
    fs::path profile = folder / "profile.db";
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

} // namespace

// Real kills first, while this process has started no world of its own to fork: a child plays and is
// killed with SIGKILL at a seeded write.
TEST_F(KilledPlay, KilledAtASeededWriteTheStoreOpensWithCoinsMatchingTheFlags) {
    std::mt19937 random(21);
    for (int round = 0; round < 3; ++round) {
        const int killAt = std::uniform_int_distribution<int>(1, WritesOfThePlay)(random);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KillPoints points(profile, [killAt](int write) {
                if (write == killAt) raise(SIGKILL);
            });
            PlayToTheWin(profile, folder / "ledger.txt");
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the play ended before write " << killAt;
        // Killed before the level was known: nothing can have been paid or bought yet.
        const std::optional<Ledger> ledger = Ledger::Load(folder / "ledger.txt");
        ExpectWhole(profile, ledger.value_or(Ledger()), "killed at write " + std::to_string(killAt));
        EXPECT_TRUE(OnlyTheStoreIn(folder));
    }
}

TEST_F(KilledPlay, AtEachStoreWriteTheCoinsMatchTheFlags) {
    int writes = 0;
    std::optional<Ledger> ledger;
    {
        KillPoints* watching = nullptr;
        KillPoints points(profile, [&](int write) {
            // Each copy in a folder of its own, so a store set aside shows as a file beside it.
            const fs::path copy = folder / std::to_string(write) / "profile.db";
            fs::create_directories(copy.parent_path());
            watching->CopyStore(copy);
            writes = write;
        });
        watching = &points;
        ledger = PlayToTheWin(profile, folder / "ledger.txt");
    }
    ASSERT_TRUE(ledger);
    EXPECT_GE(writes, WritesOfThePlay) << "the seeded kills above aim at writes up to WritesOfThePlay";
    for (int write = 1; write <= writes; ++write) {
        const fs::path copy = folder / std::to_string(write) / "profile.db";
        ExpectWhole(copy, *ledger, "killed at write " + std::to_string(write));
        EXPECT_TRUE(OnlyTheStoreIn(copy.parent_path()));
    }
    engine::Prefs finished(profile.string());
    EXPECT_EQ(finished.GetInt(ledger->Paid), 1);
    EXPECT_EQ(finished.GetInt(ledger->Lamps), 1);
    EXPECT_GT(finished.GetInt(ledger->Bomb), 0);
    EXPECT_EQ(finished.GetInt(ledger->Hint2), 1);
    EXPECT_EQ(finished.GetInt(CoinSystem::CoinKey), ledger->Expected(finished));
}
