// The win page's statistics block and page, against our own otagh-backend.
#include <gtest/gtest.h>

#include <filesystem>

#include "BackendRun.h"
#include "core/MainManager.h"
#include "services/AnalysePage.h"
#include "services/AnalyseSystem.h"
#include "services/AnalyseSystemBuilder.h"
#include "support/BackendProcess.h"
#include "support/CannedServer.h"
#include "support/TempPath.h"

namespace {

namespace fs = std::filesystem;

// ShareFor turns solvers over players into a percentage, takes a third of it and never goes below
// 1, and OneDecimal makes the text that is compared here.
TEST(AnalyseShareTest, AThirdOfTheSolversShareCappedAndAtLeastOne) {
    struct Case {
        int Count, Players;
        const char* Shown;
    };
    // 50 of 1000 is 5 percent, a third of which rounds to 1.7. 1200 of 1000 is held to the full
    // 33.3, while 1 of 1000 would be 0.03 and is raised to 1.0, as is a count of zero.
    const Case cases[] = {{50, 1000, "1.7"}, {900, 1000, "30.0"}, {1200, 1000, "33.3"}, {1, 1000, "1.0"}, {0, 5, "1.0"},
                          {1000, 1000, "33.3"}};
    for (const Case& c : cases)
        EXPECT_EQ(AnalysePage::OneDecimal(AnalyseSystem::ShareFor(c.Count, c.Players)), c.Shown) << c.Count << "/" << c.Players;
}

// The block on a card, the helper and the main manager on a core object, like the game's.
struct Statistics {
    // The MainManager has to exist before the block is used, because the hint's "already shown"
    // flag is read through MainManager::Instance(). The block and page pointers belong to run's
    // world, so run must outlive this object.
    explicit Statistics(BackendRun& run) : run(run) {
        run.helper.Owner().AddComponent<MainManager>();
        engine::GameObject& card = run.world.CreateObject("Card");
        block = &BuildAnalyseSystem(card, card);
        page = block->Page.Get();
    }
    // A null reference counts as not shown, so a missing object and a hidden one look the same to
    // the tests.
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->ActiveInHierarchy(); }
    bool ButtonReady() const { return block->MyButtonObj->GetComponent<engine::Button>()->Interactable; }
    // Active, then frames until the waiting sign has gone.
    void Win(int levelIndex, bool newWin) {
        // The waiting sign and the locked button are checked before a frame runs, so Active itself
        // must set them.
        block->Active(levelIndex, newWin);
        EXPECT_TRUE(Shown(block->LoadingObj));
        EXPECT_FALSE(ButtonReady()) << "nothing to open before the count came";
        run.RunUntil([&] { return !Shown(block->LoadingObj); });
        run.Settle();
    }

    BackendRun& run;
    AnalyseSystem* block = nullptr;
    AnalysePage* page = nullptr;
};

struct AnalyseTest : testing::Test {
    fs::path folder = TempPath("analyse");
    AnalyseTest() { fs::create_directories(folder); }
    // The folder goes only after the test body has ended, when its local server and run have
    // already been destroyed.
    ~AnalyseTest() override { fs::remove_all(folder); }
};

TEST_F(AnalyseTest, AReportedWinOpensThePageWhichFillsToTheShare) {
    BackendProcess server("sqlite:" + (folder / "backend.db").string(), folder);
    BackendRun run((folder / "phone.db").string(), server.Url());
    // The share is divided by the player count, so the win must not be reported before that count
    // has arrived.
    ASSERT_TRUE(run.RunUntil([&] { return run.helper.GamesPlayerCount == 1; }));
    Statistics statistics(run);
    AnalyseSystem& block = *statistics.block;

    statistics.Win(2, true);
    EXPECT_TRUE(statistics.ButtonReady());
    EXPECT_FALSE(statistics.Shown(block.FailedObj));
    EXPECT_FALSE(statistics.Shown(block.ToturialPage)) << "no hint for the first four levels";
    EXPECT_NEAR(block.Percent, 100.0f / 3, 1e-4) << "1 solver of 1 player";

    block.OnClick();
    AnalysePage& page = *statistics.page;
    ASSERT_TRUE(page.Owner().ActiveSelf());
    // The description has the final share at once, while the number beside the slider starts at
    // zero and climbs with the fill.
    EXPECT_EQ(page.PercentText->GetText(), "% 0.0");
    EXPECT_NE(page.DescriptionText->GetText().find("33.3"), std::string::npos);
    EXPECT_EQ(page.DescriptionText->GetText().find('*'), std::string::npos);
    // Fifteen fixed steps land somewhere inside the fill and thirty more take it past its end, so
    // the test holds no exact duration.
    for (int frame = 0; frame < 15; ++frame) run.world.TickFixed();
    EXPECT_TRUE(page.Lerp);
    EXPECT_GT(page.current, 0.0f);
    EXPECT_LT(page.current, page.TargetPecent);
    for (int frame = 0; frame < 30; ++frame) run.world.TickFixed();
    EXPECT_FALSE(page.Lerp);
    EXPECT_EQ(page.current, page.TargetPecent) << "the end of the fill is the target itself";
    // The slider runs from 0 to 1 while the target is a percentage: 33.3 becomes 0.333.
    EXPECT_FLOAT_EQ(page.MySlider->GetValue(), page.TargetPecent / 100);
    EXPECT_EQ(page.PercentText->GetText(), "% 33.3");
    page.Deactive();

    // A later level's first answer shows the hint once, and never again on this device.
    statistics.Win(5, true);
    EXPECT_TRUE(statistics.Shown(block.ToturialPage));
    EXPECT_TRUE(MainManager::Instance()->PlayersLevelInfoToturailed());
    block.OnClick();
    EXPECT_FALSE(statistics.Shown(block.ToturialPage));
    statistics.Win(6, true);
    EXPECT_FALSE(statistics.Shown(block.ToturialPage));
}

TEST_F(AnalyseTest, OfflineTheBlockGoesAndFailuresShowTheSign) {
    {
        BackendRun run((folder / "phone.db").string(), "");
        Statistics statistics(run);
        // Active is called directly because Win expects the waiting sign, and offline the block
        // switches off its own object instead.
        statistics.block->Active(5, true);
        EXPECT_FALSE(statistics.block->Owner().ActiveSelf());
    }
    struct Case {
        const char* Name;
        std::string PlayerCount, LevelInfo;
    };
    // The values are pasted into the answer as raw JSON: "12a" keeps its quotes and arrives as a
    // string that is no number. In the second case the level count of 2 is good, but zero players
    // leave nothing to divide it by.
    const Case cases[] = {{"bad count", "3", R"("12a")"}, {"no player count yet", "0", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CannedServer server([&](const httplib::Request& request, httplib::Response& response) {
            std::string body = R"({"data": {}})";
            if (request.path == "/v1/login") body = R"({"sessionTicket": "t", "newlyCreated": false})";
            if (request.path == "/v1/functions/GetPlayersCount") body = R"({"result": {"PlayerCount": )" + c.PlayerCount + "}}";
            if (request.path == "/v1/functions/GetLevelInfo") body = R"({"result": {"LevelInfo": )" + c.LevelInfo + "}}";
            response.set_content(body, "application/json");
        });
        BackendRun run((folder / "phone.db").string(), server.Url());
        // The wait is for the login and not for a player count, since the second case leaves that
        // count at zero.
        ASSERT_TRUE(run.RunUntil([&] { return run.helper.IsOnline(); }));
        run.Settle();
        Statistics statistics(run);
        statistics.Win(5, true);
        EXPECT_TRUE(statistics.Shown(statistics.block->FailedObj));
        EXPECT_FALSE(statistics.ButtonReady());
        // OnClick is called past the disabled button, so the block itself must refuse to open the
        // page without a share.
        statistics.block->OnClick();
        EXPECT_FALSE(statistics.page->Owner().ActiveSelf());
    }
}

TEST_F(AnalyseTest, AnAnswerAfterTheBlockWentIsDropped) {
    BackendProcess server("sqlite:" + (folder / "backend.db").string(), folder);
    BackendRun run((folder / "phone.db").string(), server.Url());
    ASSERT_TRUE(run.RunUntil([&] { return run.helper.IsOnline(); }));
    Statistics statistics(run);
    statistics.block->Active(5, true);
    // The block is destroyed while its request is still on the way, so the answer finds no block
    // to fill in.
    run.world.Destroy(statistics.block->Owner());
    run.world.TickFixed();
    run.Settle();
    EXPECT_EQ(run.http.Pending(), 0u);
    // The report itself reached the server: the next ask counts that solve.
    EXPECT_EQ(run.Finish(5, false).Count, 1);
}

} // namespace
