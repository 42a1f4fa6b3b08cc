// The native bridge over a recording plug-in (the calls, their failures, the messages back, the one
// instance), and the desktop plug-in behind it.
#include "services/AndroidBridge.h"

#include <gtest/gtest.h>

#include <functional>

#include "RecordingPlugin.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "menus/ToastBuilder.h"
#include "menus/UI_Toast.h"
#include "services/DesktopPlugin.h"
#include "text/ShapedLines.h"
#include "support/TestWorld.h"

namespace {

// The text may stand anywhere in a line, but the level must match exactly. The log is shared by
// the whole process, which is why SetUp clears it before each test.
bool Logged(const std::string& text, engine::LogLevel level) {
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.Level == level && line.Text.find(text) != std::string::npos) return true;
    return false;
}

class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        Bridge = &game.world.CreateObject("AndroidBridge").AddComponent<AndroidBridge>();
        // The test and the bridge share one recording plug-in, so a test can queue messages or set
        // failures on it and read the calls the bridge made.
        Bridge->Plugin = Plugin;
    }

    TestWorld game;
    std::shared_ptr<RecordingPlugin> Plugin = std::make_shared<RecordingPlugin>();
    AndroidBridge* Bridge = nullptr;
};

TEST_F(AndroidBridgeTest, EachCallReachesThePluginsStaticMethodWithItsArgumentsInOrder) {
    using Args = std::vector<PluginArgument>;
    struct Case {
        std::function<bool(AndroidBridge&)> Call;
        const char* Method;
        Args Arguments;
    };
    // The explicit std::string and std::int32_t fix the kind each argument travels as, which the
    // desktop plug-in checks. CancelAlarm goes out under the name CancenlAlarm: that spelling is
    // the plug-in's own method name, and correcting it on one side alone would break the call.
    const Case cases[] = {
        {[](AndroidBridge& b) { return b.SendAPK("ir.otagh.game"); }, "SendAPK", Args{std::string("ir.otagh.game")}},
        {[](AndroidBridge& b) { return b.Rate("https://example.org/rate"); }, "Rate", Args{std::string("https://example.org/rate")}},
        {[](AndroidBridge& b) { return b.ShowToast("ذخیره شد"); }, "ShowToast", Args{std::string("ذخیره شد")}},
        {[](AndroidBridge& b) { return b.SendEmail("a@example.org", "سلام", "متن"); }, "SendEmail",
         Args{std::string("a@example.org"), std::string("سلام"), std::string("متن")}},
        {[](AndroidBridge& b) { return b.ResetTimer(); }, "ResetTimer", Args{}},
        {[](AndroidBridge& b) { return b.GetTimer(); }, "GetTimer", Args{}},
        {[](AndroidBridge& b) { return b.StartTimerService(); }, "StartTimerService", Args{}},
        {[](AndroidBridge& b) { return b.StopTimerService(); }, "StopTimerService", Args{}},
        {[](AndroidBridge& b) { return b.SetAlarm(77, "زنگ", "بیدار شو", 30); }, "SetAlarm",
         Args{std::int32_t{77}, std::string("زنگ"), std::string("بیدار شو"), std::int32_t{30}}},
        {[](AndroidBridge& b) { return b.CancelAlarm(77); }, "CancenlAlarm", Args{std::int32_t{77}}},
    };
    for (const Case& c : cases) {
        // The record is emptied for each case, so a size of 1 means that this call reached the
        // plug-in exactly once.
        Plugin->Calls.clear();
        EXPECT_TRUE(c.Call(*Bridge)) << c.Method;
        ASSERT_EQ(Plugin->Calls.size(), 1u) << c.Method;
        EXPECT_EQ(Plugin->Calls[0].ClassName, "com.kavo.nativecode.AndroidNative");
        EXPECT_EQ(Plugin->Calls[0].Method, c.Method);
        EXPECT_EQ(Plugin->Calls[0].Arguments, c.Arguments) << c.Method;
    }
}

TEST_F(AndroidBridgeTest, AFailingCallReturnsFalseAndLogsInsteadOfThrowing) {
    Plugin->Failing = {"Rate"};
    // The result starts as true, so the false checked below must have come from Rate.
    bool result = true;
    EXPECT_NO_THROW(result = Bridge->Rate("https://example.org/rate"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(Logged("AndroidBridge.Rate failed: Rate broke inside the plug-in", engine::LogLevel::Error));
    EXPECT_TRUE(Bridge->GetTimer()) << "other calls go on";

    // Having no plug-in at all is a separate case from a plug-in that throws: the call still
    // returns false, but the log line has its own wording.
    Bridge->Plugin = nullptr;
    EXPECT_FALSE(Bridge->GetTimer());
    EXPECT_TRUE(Logged("AndroidBridge.GetTimer: there is no native plug-in", engine::LogLevel::Error));
}

TEST_F(AndroidBridgeTest, ThePluginsMessagesArriveInTheFrameByMethodName) {
    Plugin->Queued = {{"Log", "plug-in ready"}, {"SetDeviceID", "abc"}, {"HasApplication", "1"}, {"Shout", "x"}};
    // Queued messages wait for a frame; nothing is handled at the moment they are queued.
    EXPECT_FALSE(Logged("plug-in ready", engine::LogLevel::Info));
    game.Frames(1);
    EXPECT_TRUE(Logged("plug-in ready", engine::LogLevel::Info));
    EXPECT_TRUE(Logged("unknown message Shout", engine::LogLevel::Warning));
    EXPECT_FALSE(Logged("abc", engine::LogLevel::Info)) << "the device id is ignored";
    // The unknown Shout is taken off the queue as well, so it cannot come back with a new warning
    // each frame.
    EXPECT_TRUE(Plugin->Queued.empty());
}

TEST_F(AndroidBridgeTest, OneBridgeLivesThroughSceneChangesAndASecondRemovesItself) {
    game.world.Scenes().Register("Other", [](engine::Scene& scene) {
        scene.CreateObject("SecondBridge").AddComponent<AndroidBridge>();
    });
    game.world.Scenes().LoadScene("Other");
    // The frames give the scene load and the second bridge's removal time to take effect before
    // the result is checked.
    game.Frames(2);
    EXPECT_EQ(AndroidBridge::Instance(), Bridge);
    EXPECT_EQ(game.Find("SecondBridge"), nullptr);
    ASSERT_NE(game.Find("AndroidBridge"), nullptr) << "the first survived the load";
    // The first bridge outlives the load because it sits in the persistent scene and not in the
    // one being replaced.
    EXPECT_EQ(game.world.Scenes().PersistentScene().Find("AndroidBridge"), &Bridge->Owner());
}

// The desktop plug-in behind the bridge.
class DesktopPluginTest : public AndroidBridgeTest {
protected:
    void SetUp() override {
        AndroidBridgeTest::SetUp();
        // The base SetUp has already installed the recording plug-in, so the desktop one must be
        // set after it. The tests below then run the same bridge calls against real behaviour.
        Bridge->Plugin = std::make_shared<DesktopPlugin>();
    }
};

TEST_F(DesktopPluginTest, AlarmsGoThroughTheNotificationSchedule) {
    // The clock is set by hand and read before the call, so the alarm's time can be compared
    // exactly: a delay of 90 seconds must give now + 90.
    game.world.Device().SetNow(engine::Device::DateTime{2025, 3, 20, 10, 0, 0, 0, 0});
    const std::time_t now = game.world.Device().UnixTime();
    engine::Notifications& notifications = *engine::Notifications::Current();
    ASSERT_TRUE(Bridge->SetAlarm(77, "زنگ", "بیدار شو", 90));
    const engine::Notification* alarm = notifications.Find(77);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->Title, "زنگ");
    EXPECT_EQ(alarm->Body, "بیدار شو");
    EXPECT_EQ(alarm->FireAt, now + 90);
    EXPECT_TRUE(Bridge->CancelAlarm(77));
    EXPECT_EQ(notifications.Find(77), nullptr);
    // A delay that lies in the past is refused, and nothing may be left in the schedule under that
    // id.
    EXPECT_FALSE(Bridge->SetAlarm(78, "زنگ", "دیروز", -5));
    EXPECT_EQ(notifications.Find(78), nullptr);
}

TEST_F(DesktopPluginTest, RatingAndMailGoThroughTheLinkOpener) {
    ASSERT_TRUE(Bridge->Rate("https://otagh.example/rate"));
    // In the tests the opener only logs the address it was given, so the log line shows what would
    // have been opened.
    EXPECT_TRUE(Logged("Web address not opened: https://otagh.example/rate", engine::LogLevel::Info));
    ASSERT_TRUE(Bridge->SendEmail("help@otagh.example", "سلام", "Level 3"));
    // The subject's four letters take two UTF-8 bytes each and so become eight escapes. The space
    // in the body becomes %20 and not a plus sign.
    EXPECT_TRUE(Logged("Web address not opened: mailto:help@otagh.example?subject=%D8%B3%D9%84%D8%A7%D9%85&body=Level%203",
                       engine::LogLevel::Info));
    EXPECT_FALSE(Bridge->Rate("--help")) << "the opener refuses what it would read as an option";
}

TEST_F(DesktopPluginTest, SendingThePackageIsNotSupportedAndSaysSo) {
    EXPECT_FALSE(Bridge->SendAPK("ir.otagh.game"));
    EXPECT_TRUE(Logged("SendAPK: sharing the installation package is not supported on the desktop", engine::LogLevel::Error));
}

TEST_F(DesktopPluginTest, TheTimerAnswersThroughALogMessage) {
    // The true only says that the call went through. The reading itself comes back as a queued Log
    // message, so it takes a frame to appear.
    EXPECT_TRUE(Bridge->GetTimer());
    game.Frames(1);
    EXPECT_TRUE(Logged("Timer: 0.0 s (stopped)", engine::LogLevel::Info));
    // The earlier reading also says "(stopped)", so it must be gone before the running timer is
    // checked for not saying it.
    engine::Log::Clear();
    EXPECT_TRUE(Bridge->StartTimerService());
    EXPECT_TRUE(Bridge->GetTimer());
    game.Frames(1);
    EXPECT_FALSE(Logged("(stopped)", engine::LogLevel::Info));
    // The elapsed time is left open here, because a running timer gives no fixed number.
    EXPECT_TRUE(Logged("Timer: ", engine::LogLevel::Info));
    EXPECT_TRUE(Bridge->StopTimerService());
    EXPECT_TRUE(Bridge->ResetTimer());
    EXPECT_TRUE(Bridge->GetTimer());
    game.Frames(1);
    // The log was not cleared again, but the running timer's line had no "(stopped)", so this
    // match can only come from the last reading.
    EXPECT_TRUE(Logged("Timer: 0.0 s (stopped)", engine::LogLevel::Info));
}

TEST_F(DesktopPluginTest, AToastShowsTheTextShapedOverEveryPageAndGoesByItself) {
    BuildToast(game.AddCanvas());
    game.Frames(1);
    EXPECT_FALSE(game.Shown("Canvas/Toast/Plate"));
    ASSERT_TRUE(Bridge->ShowToast("پیشرفتت ذخیره شد"));
    game.Frames(1);
    EXPECT_TRUE(game.Shown("Canvas/Toast/Plate"));
    // The expected text goes through the same shaping and line length as the toast, since the
    // label holds shaped lines and not the string that was passed in.
    EXPECT_EQ(game.TextAt("Canvas/Toast/Plate/Text"), *ShapedLines("پیشرفتت ذخیره شد", UI_Toast::LineLength));
    game.Seconds(1.5f);
    ASSERT_TRUE(Bridge->ShowToast("دوباره")) << "a second toast starts the time again";
    // This is 3.0 seconds after the first toast but only 1.5 after the second. At 2.7 seconds
    // after the second the plate must be gone, so without the restart it would already be hidden
    // here.
    game.Seconds(1.5f);
    EXPECT_TRUE(game.Shown("Canvas/Toast/Plate"));
    game.Seconds(1.2f);
    EXPECT_FALSE(game.Shown("Canvas/Toast/Plate"));
}

// Called without the bridge, the plug-in throws NativePluginError for a foreign class, an unknown
// method, an argument of the wrong kind or one too many. Through the bridge such errors become a
// false and a log line.
TEST(DesktopPlugin, ItKnowsOnlyItsOwnClassAndMethodsWithTheirArguments) {
    DesktopPlugin plugin;
    EXPECT_THROW(plugin.CallStatic("com.example.Other", "GetTimer", {}), NativePluginError);
    EXPECT_THROW(plugin.CallStatic(AndroidBridge::PluginClass, "CancelAlarm", {std::int32_t{1}}), NativePluginError)
        << "the plug-in's method is CancenlAlarm";
    EXPECT_THROW(plugin.CallStatic(AndroidBridge::PluginClass, "Rate", {std::int32_t{1}}), NativePluginError);
    EXPECT_THROW(plugin.CallStatic(AndroidBridge::PluginClass, "GetTimer", {std::string("extra")}), NativePluginError);
}

TEST(DesktopPlugin, TheMailAddressEncodesEveryFieldSoNoneAddsARecipientOrHeader) {
    struct Case {
        const char* To;
        const char* Subject;
        const char* Text;
        const char* Address;
    };
    // In the last case the recipient's question mark and equals sign become %3F and %3D, and the
    // subject's ampersand becomes %26. Left as they are, they would start new mail fields. The at
    // sign stays readable in the recipient but is escaped in the subject, and a line break becomes
    // %0A.
    const Case cases[] = {
        {"help@otagh.example", "Hi", "Level 3", "mailto:help@otagh.example?subject=Hi&body=Level%203"},
        {"help@otagh.example", "سلام", "خط یک\nخط دو", "mailto:help@otagh.example?subject=%D8%B3%D9%84%D8%A7%D9%85"
                                                     "&body=%D8%AE%D8%B7%20%DB%8C%DA%A9%0A%D8%AE%D8%B7%20%D8%AF%D9%88"},
        {"a@x.example?cc=b@y.example", "s&bcc=c@z.example", "t",
         "mailto:a@x.example%3Fcc%3Db@y.example?subject=s%26bcc%3Dc%40z.example&body=t"},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopPlugin::MailtoAddress(c.To, c.Subject, c.Text), c.Address) << c.To;
}

} // namespace
