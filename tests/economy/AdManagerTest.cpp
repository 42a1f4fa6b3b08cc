// The ad manager over fake adapters, its day's count, the ad settings, and the house film, on the
// core object as the core scene builds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FieldReader.h"
#include "economy/AdSettings.h"
#include "economy/AdTiming.h"
#include "economy/HouseVideoAdSystem.h"
#include "economy/InterestialAdManager.h"
#include "engine/Log.h"
#include "menus/ShellWorld.h"

namespace {

// Answers only when told, as often as told.
class FakeAdapter : public InterestialAdSystemBase {
public:
    bool Ready = true;
    int Asked = 0;
    bool Forced = false;
    // Holds only the newest request's callback, as ShowAd overwrites it. To answer an earlier ad,
    // a test must copy this first.
    AdDone Done;

    bool IsAdAvailable() const override { return Ready; }
    bool IsRewardAdAvailable() const override { return Ready; }
    void ShowAd(AdDone done, bool isForce) override {
        ++Asked;
        Forced = isForce;
        Done = std::move(done);
    }
    // Needs an earlier ShowAd to have set the callback. The callback stays in place, so a second
    // call repeats the answer.
    void Answer(AdShowResult result) { Done(result, systemName); }
};

// System is the adapter's name when an adapter answered, and empty when the manager turned the
// request down itself.
struct Outcome {
    AdShowResult Result;
    std::string System;
    bool operator==(const Outcome&) const = default;
};

// Counts matching lines, not matches. The log is shared by the whole process, so the fixture
// clears it first; otherwise lines from earlier tests would count too.
int LogLinesWith(const std::string& part) {
    int lines = 0;
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Text.find(part) != std::string::npos) ++lines;
    return lines;
}

engine::Device::DateTime Date(int year, int month, int day) { return {year, month, day, 12, 0, 0, 0, 0}; }

class AdManagerTest : public ::testing::Test, public ShellWorld {
protected:
    // The base classes are built first, so the core's components already exist when their
    // instances are read here.
    AdManagerTest() {
        engine::Log::Clear();
        ads = InterestialAdManager::Instance();
        timing = AdTiming::Instance();
        // 20 March 2026 is day 79 of its year: 31 + 28 + 20. The tests below rely on that number.
        world.Device().SetNow(Date(2026, 3, 20));
        Frames(1);
    }

    FakeAdapter& AddAdapter(const std::string& name, bool ready = true) {
        auto& adapter = core->CreateChild(name).AddComponent<FakeAdapter>();
        adapter.systemName = name;
        adapter.Ready = ready;
        // The position in this list matters twice: it is the order in which adapters are tried,
        // and the bit that stands for the adapter in the disabled mask.
        ads->adSystems.push_back(&adapter);
        return adapter;
    }

    AdDone Record() {
        return [this](AdShowResult result, const std::string& system) { outcomes.push_back({result, system}); };
    }

    int Count() { return world.Prefs().GetInt("-Ad_AdCount", 0); }
    // The default of -1 tells a flag that was not written from a written 0, which means no ad is
    // running.
    int Running() { return world.Prefs().GetInt("IAOR", -1); }

    InterestialAdManager* ads = nullptr;
    AdTiming* timing = nullptr;
    std::vector<Outcome> outcomes;
};

TEST_F(AdManagerTest, WithNoAdapterNothingIsAvailableAndARequestFailsAtOnce) {
    EXPECT_FALSE(ads->IsAdAvailable());
    EXPECT_FALSE(ads->IsRewardAdAvailable());
    ads->ShowAd(Record(), "freeCoin", false);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdShowResult::Failed, ""}}));
    EXPECT_EQ(LogLinesWith("Ad not available"), 1);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Running(), 0);
}

TEST_F(AdManagerTest, AtTheDaysLimitNoAdapterIsAsked) {
    FakeAdapter& adapter = AddAdapter("A");
    timing->SetLastDay(79);  // 20 March
    timing->SetAdCount(timing->LimitCount);
    // Availability does not look at the day's limit. Only ShowAd does, and it refuses before it
    // turns to an adapter.
    ASSERT_TRUE(ads->IsAdAvailable());
    ads->ShowAd(Record(), "freeCoin", false);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdShowResult::ReachLimit, ""}}));
    EXPECT_EQ(adapter.Asked, 0);
    EXPECT_EQ(Count(), timing->LimitCount);
    // The limit held nothing back: a film may be asked for at once on a new day.
    world.Device().SetNow(Date(2026, 3, 21));
    ads->ShowAd(Record(), "freeCoin", false);
    EXPECT_EQ(adapter.Asked, 1);
    // The request itself started the new day's count at 0, and the ad adds nothing until it is
    // answered as watched.
    EXPECT_EQ(Count(), 0);
}

// Counted is the day's count after a single answer, starting from 0.
struct AnswerCase {
    AdShowResult Result;
    int Counted;
};

class AdAnswer : public AdManagerTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AdAnswer, ReachesTheRequesterAndTheEventUnchangedAndOnlyAWatchedAdCounts) {
    FakeAdapter& adapter = AddAdapter("A");
    std::vector<Outcome> raised;
    ads->OnAdCompleted.Add([&](AdShowResult result, const std::string& system) {
        raised.push_back({result, system});
        EXPECT_EQ(outcomes.size(), 1u) << "the requester hears it first";
    });
    ads->ShowAd(Record(), "freeCoin", false);
    ASSERT_EQ(adapter.Asked, 1);
    // The flag is up from the request until the answer, and in that time the requester has heard
    // nothing.
    EXPECT_EQ(Running(), 1);
    EXPECT_TRUE(outcomes.empty());

    adapter.Answer(GetParam().Result);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{GetParam().Result, "A"}}));
    EXPECT_EQ(raised, outcomes);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(Count(), GetParam().Counted);
}

INSTANTIATE_TEST_SUITE_P(Results, AdAnswer,
                         ::testing::Values(AnswerCase{AdShowResult::Showed, 1}, AnswerCase{AdShowResult::Installed, 1},
                                           AnswerCase{AdShowResult::CancelledByUser, 0},
                                           AnswerCase{AdShowResult::Failed, 0}));

// The list is walked in order. The first adapter has no ad, the second has one but is switched off
// by hand, so the third is asked and the search stops before the fourth.
TEST_F(AdManagerTest, TheFirstEnabledAdapterWithAnAdShowsIt) {
    AddAdapter("NotReady", false);
    FakeAdapter& off = AddAdapter("Off");
    off.ManualEnabled = false;
    FakeAdapter& third = AddAdapter("Third");
    FakeAdapter& fourth = AddAdapter("Fourth");
    ads->ShowAd(Record(), "freeCoin", true);
    EXPECT_EQ(off.Asked, 0);
    EXPECT_EQ(third.Asked, 1);
    // The force flag is handed on to the adapter unchanged.
    EXPECT_TRUE(third.Forced);
    EXPECT_EQ(fourth.Asked, 0);
}

TEST_F(AdManagerTest, TheMaskTurnsAdaptersOffByPositionAndIsKeptForTheNextStart) {
    std::vector<FakeAdapter*> adapters;
    for (const char* name : {"A", "B", "C", "D"}) adapters.push_back(&AddAdapter(name));
    // 5 is binary 101, so bits 0 and 2 turn off the adapters at positions 0 and 2, A and C. B is
    // then the first that can show an ad.
    ads->SetDisabledSystems(5);
    EXPECT_EQ(world.Prefs().GetInt("adsdisbled", 0), 5);
    std::vector<bool> enabled;
    for (FakeAdapter* adapter : adapters) enabled.push_back(adapter->systemEnabled);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true}));
    ads->ShowAd(Record(), "freeCoin", false);
    EXPECT_EQ(adapters[1]->Asked, 1);

    // A manager that wakes applies the stored mask; the last one set wins.
    {
        // The scope covers the next two lines so that the list is filled before the new manager
        // wakes and applies the mask to it.
        engine::World::ConstructionScope scope(world);
        auto& later = world.CreateObject("Later").AddComponent<InterestialAdManager>();
        later.adSystems = ads->adSystems;
    }
    EXPECT_FALSE(adapters[0]->systemEnabled);
    EXPECT_FALSE(adapters[2]->systemEnabled);
    EXPECT_EQ(InterestialAdManager::Instance(), ads) << "the first manager stays the one";
    // The mask sets each adapter both ways: a cleared bit turns its adapter on again.
    ads->SetDisabledSystems(0);
    EXPECT_TRUE(adapters[0]->systemEnabled);
}

TEST_F(AdManagerTest, AdaptersPastTheMasksBitsAreNeverTurnedOff) {
    std::vector<FakeAdapter*> adapters;
    for (int i = 0; i < 33; ++i) adapters.push_back(&AddAdapter("A" + std::to_string(i)));
    // Bits 0 to 30 are set, so 31 adapters go off, and those at positions 31 and 32 stay on. The
    // position must be checked before shifting, since shifting a 32-bit value by 32 is undefined
    // in C++.
    ads->SetDisabledSystems(0x7FFFFFFF);
    for (int i = 0; i < 33; ++i) EXPECT_EQ(adapters[i]->systemEnabled, i >= 31) << i;
    ads->ShowAd(Record(), "freeCoin", false);
    EXPECT_EQ(adapters[31]->Asked, 1);
}

struct GapCase {
    bool TimingAd;
    bool Forced;
    bool AvailableWithinTheGap;
};

class AdGap : public AdManagerTest, public ::testing::WithParamInterface<GapCase> {};

// The gap applies only with TimingAd on and an ad that was not forced. Of the three cases just the
// first is refused at 29 seconds.
TEST_P(AdGap, OnlyAnAdThePlayerAskedForHoldsTheNextBack) {
    const GapCase& c = GetParam();
    ads->TimingAd = c.TimingAd;
    ads->TimeToShow = 30;
    FakeAdapter& adapter = AddAdapter("A");
    ASSERT_TRUE(ads->IsAdAvailable()) << "the first request is never held back";
    ads->ShowAd(Record(), "freeCoin", c.Forced);
    adapter.Answer(AdShowResult::Showed);
    // One second short of the 30 second gap. The 1.1 seconds further down bring the total to 30.1,
    // just past it.
    Seconds(29);
    EXPECT_EQ(ads->IsAdAvailable(), c.AvailableWithinTheGap);
    EXPECT_EQ(ads->IsRewardAdAvailable(), c.AvailableWithinTheGap);
    ads->ShowAd(Record(), "freeCoin", c.Forced);
    EXPECT_EQ(adapter.Asked, c.AvailableWithinTheGap ? 2 : 1);
    // A refusal by the gap looks like one for want of an ad: Failed with no system. In the other
    // cases the second ad was shown and has to be answered so that it does not stay running.
    if (!c.AvailableWithinTheGap) EXPECT_EQ(outcomes.back(), (Outcome{AdShowResult::Failed, ""}));
    else adapter.Answer(AdShowResult::Showed);
    Seconds(1.1f);
    EXPECT_TRUE(ads->IsAdAvailable());
}

INSTANTIATE_TEST_SUITE_P(Timing, AdGap,
                         ::testing::Values(GapCase{true, false, false}, GapCase{true, true, true},
                                           GapCase{false, false, true}));

TEST_F(AdManagerTest, ARequestWhileAnAdRunsFailsAtOnceAndEachRequestEndsOnce) {
    FakeAdapter& adapter = AddAdapter("A");
    std::vector<Outcome> first, second;
    ads->ShowAd([&](AdShowResult r, const std::string& s) { first.push_back({r, s}); }, "freeCoin", false);
    // With the gap switched off, the refusal that follows can only come from the ad still running.
    ads->TimingAd = false;
    ads->ShowAd([&](AdShowResult r, const std::string& s) { second.push_back({r, s}); }, "freeCoin", false);
    EXPECT_EQ(adapter.Asked, 1);
    EXPECT_EQ(second, (std::vector<Outcome>{{AdShowResult::Failed, ""}}));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(Running(), 1);

    // Copied now because the next ShowAd replaces the adapter's callback, and both the repeated
    // and the late answer below need the first one.
    AdDone firstAnswer = adapter.Done;
    adapter.Answer(AdShowResult::Showed);
    firstAnswer(AdShowResult::Showed, "A");  // the adapter answers twice
    EXPECT_EQ(first, (std::vector<Outcome>{{AdShowResult::Showed, "A"}}));
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(LogLinesWith("answered an ad already over"), 1);

    // A late answer of the first ad does not end the next one.
    ads->ShowAd(Record(), "freeCoin", false);
    ASSERT_EQ(adapter.Asked, 2);
    // Both ads come from the same adapter, so its name cannot tell them apart. Each callback has
    // to be tied to its own request.
    firstAnswer(AdShowResult::CancelledByUser, "A");
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(Running(), 1);
    adapter.Answer(AdShowResult::Installed);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{AdShowResult::Installed, "A"}}));
    EXPECT_EQ(Count(), 2);
}

TEST_F(AdManagerTest, ANewProcessFindsNoAdRunning) {
    world.Prefs().SetInt("IAOR", 1);  // killed while an ad ran
    // The flag lives in the prefs and outlasts the process, so the new start has to write 0. The
    // manager is fetched anew afterwards because `ads` was read before the restart.
    Restart();
    EXPECT_EQ(Running(), 0);
    EXPECT_FALSE(InterestialAdManager::Instance()->IsAdOnRunning());
}

// ---- The day's count

struct DayCase {
    const char* What;
    int LastDay;
    int LastYear;  // 0: not kept (a profile from before the year was)
    engine::Device::DateTime Now;
    int CountAfter;
};

class AdDay : public AdManagerTest, public ::testing::WithParamInterface<DayCase> {};

// The profile's count begins at the limit, so CanPlay turns true exactly when the count is reset.
TEST_P(AdDay, TheCountStartsAgainOnANewDayOfANewYear) {
    const DayCase& c = GetParam();
    timing->SetLastDay(c.LastDay);
    if (c.LastYear) world.Prefs().SetInt("-Ad_AdLastYear", c.LastYear);
    else world.Prefs().DeleteKey("-Ad_AdLastYear");
    timing->SetAdCount(timing->LimitCount);
    world.Device().SetNow(c.Now);
    // CanPlay brings the day up to date before it compares, so the count, year and day read below
    // are the ones it has just stored.
    EXPECT_EQ(timing->CanPlay(), c.CountAfter < timing->LimitCount) << c.What;
    EXPECT_EQ(Count(), c.CountAfter) << c.What;
    EXPECT_EQ(world.Prefs().GetInt("-Ad_AdLastYear", 0), c.Now.Year) << c.What;
    EXPECT_EQ(timing->LastDay(), 79) << c.What;
}

// A new day or a new year resets the count. Day 79 of 2025 against day 79 of 2026 differs only in
// the year and still resets. Without a stored year the day alone decides, so day 79 keeps its 10
// and day 80 does not.
INSTANTIATE_TEST_SUITE_P(
    Days, AdDay,
    ::testing::Values(DayCase{"the same day", 79, 2026, Date(2026, 3, 20), 10},
                      DayCase{"the next day", 78, 2026, Date(2026, 3, 20), 0},
                      DayCase{"the same day a year later", 79, 2025, Date(2026, 3, 20), 0},
                      DayCase{"an old profile, the same day of the year", 79, 0, Date(2026, 3, 20), 10},
                      DayCase{"an old profile, another day", 80, 0, Date(2026, 3, 20), 0}));

TEST_F(AdManagerTest, AnOldProfileHasTheYearWrittenAtItsFirstRefresh) {
    world.Prefs().DeleteKey("-Ad_AdLastYear");
    timing->SetLastDay(79);
    timing->SetAdCount(3);
    // The day matches and no year is stored, so the count of 3 stays and 2026 is written. That is
    // what lets the same day in 2027 be told apart below.
    timing->Refresh();
    EXPECT_EQ(Count(), 3);
    world.Device().SetNow(Date(2027, 3, 20));  // day 79 again
    timing->Refresh();
    EXPECT_EQ(Count(), 0);
}

// ---- Settings

TEST(AdSettingsTest, TheShippedFormReadsAndEachBadFieldIsNamed) {
    FieldReader good;
    const AdSettings settings = AdSettings::Read(
        nlohmann::json::parse(R"({"LimitCount": 10, "TimingAd": true, "TimeToShow": 300, "Adapters": [
            {"Kind": "HouseVideo", "systemName": "House", "ManualEnabled": false, "Clip": "Videos/HouseAd"}]})"),
        good);
    EXPECT_TRUE(good.Ok()) << good.Summary();
    EXPECT_EQ(settings.LimitCount, 10);
    EXPECT_TRUE(settings.TimingAd);
    ASSERT_EQ(settings.Adapters.size(), 1u);
    EXPECT_EQ(settings.Adapters[0].systemName, "House");
    EXPECT_FALSE(settings.Adapters[0].ManualEnabled);
    EXPECT_EQ(settings.Adapters[0].Clip, "Videos/HouseAd");

    // Reading carries on past each bad field, so a single pass collects them all.
    FieldReader bad;
    AdSettings::Read(nlohmann::json::parse(R"({"LimitCount": -1, "TimingAd": 1, "TimeToShow": -5, "Adapters": [
            {"Kind": "Network", "systemName": "", "ManualEnabled": true}, {"Kind": "HouseVideo", "systemName": "H",
             "ManualEnabled": true}]})"),
                     bad);
    // Problems come in the order of the checks, not of the JSON: TimingAd precedes LimitCount
    // here. An adapter of unknown kind is not asked for a clip, while a HouseVideo without one is
    // reported.
    const std::vector<std::string> expected = {
        "TimingAd: expected true or false", "LimitCount: must not be negative", "TimeToShow: must not be negative",
        "Adapters[0].Kind: unknown kind \"Network\" (HouseVideo)", "Adapters[0].systemName: empty",
        "Adapters[1].Clip: missing"};
    EXPECT_EQ(bad.Problems(), expected);
}

TEST(AdSettingsTest, AdaptersTheMaskCannotReachAreWarnedOf) {
    AdSettings settings;
    settings.Adapters.resize(31);
    EXPECT_TRUE(settings.Warnings().empty());
    // The mask has 31 usable bits, for positions 0 to 30. The 32nd adapter stands at position 31,
    // out of its reach, so the warning starts here.
    settings.Adapters.resize(32);
    ASSERT_EQ(settings.Warnings().size(), 1u);
    EXPECT_NE(settings.Warnings()[0].find("32 adapters"), std::string::npos) << settings.Warnings()[0];
}

} // namespace
