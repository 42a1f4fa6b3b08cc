// The desktop backend against a notification server of our own on a private bus: the test starts its
// own dbus-daemon, so nothing reaches the machine's real desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Notifications.h"
#include "support/TempPath.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::Notification;
using engine::Notifications;
using engine::World;
using engine::WorldSettings;

// dbus-daemon on a socket of its own, stopped by its process id. Its configuration names no service
// folders, so nothing on this machine is ever started for a name on it.
class PrivateBus {
public:
    // Writes the configuration, starts the daemon with its standard output on a pipe and takes the
    // address it prints. On a failed pipe or spawn, Address stays empty, which the fixture's SetUp
    // checks before any test body runs.
    PrivateBus() {
        std::ofstream(_config) << R"(<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
)";
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon is told to print its address on descriptor 1, so the child's descriptor 1 has
        // to be the write end of the pipe.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string config = "--config-file=" + _config.string();
        // The argument list takes pointers to writable characters, so the words are arrays rather
        // than literals. They and config have to live until the spawn call returns.
        char program[] = "dbus-daemon", nofork[] = "--nofork", print[] = "--print-address=1";
        char* arguments[] = {program, config.data(), nofork, print, nullptr};
        // posix_spawnp returns an error number instead of setting a negative id, and leaves _pid
        // unspecified on failure, hence the reset to 0.
        if (posix_spawnp(&_pid, program, &actions, nullptr, arguments, environ) != 0) _pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's own write end has to be closed before reading. While it is open the pipe
        // never reports its end, and fgets would wait for ever on a daemon that exited without
        // printing.
        close(out[1]);
        FILE* reader = fdopen(out[0], "r");
        char line[512] = {};
        // Blocks until the daemon has printed its line, which it does once it is listening, so
        // clients can connect as soon as the constructor returns.
        if (_pid && fgets(line, sizeof line, reader)) Address = line;
        // Closes out[0] too, since the stream took the descriptor over.
        fclose(reader);
        while (!Address.empty() && (Address.back() == '\n' || Address.back() == '\r')) Address.pop_back();
    }
    ~PrivateBus() {
        if (_pid) {
            kill(_pid, SIGTERM);
            // Waiting after the signal means the daemon has ended, and is no zombie, before its
            // configuration is removed.
            waitpid(_pid, nullptr, 0);
        }
        fs::remove(_config);
    }
    std::string Address;

private:
    fs::path _config = TempPath("private-bus.conf");
    // 0 means there is no daemon to stop. The destructor has to test for it, because kill with
    // process id 0 signals the caller's whole process group.
    pid_t _pid = 0;
};

// One Notify call with its arguments and the two hints the tests look at. An Urgency of -1 or an
// empty ImagePath means that the hint was not sent.
struct NotifyCall {
    std::string AppName;
    std::uint32_t ReplacesId = 0;
    std::string AppIcon;
    std::string Summary;
    std::string Body;
    std::string ImagePath;
    int Urgency = -1;
    int ExpireTimeout = 0;
};

// A notification service of our own: records Notify and CloseNotification, answers with ids from 41 up.
class FakeNotificationServer {
public:
    // Each step runs only if r is still not negative, so the first error skips the rest and leaves
    // Ready false.
    FakeNotificationServer(const std::string& address, bool bodyMarkup) : _bodyMarkup(bodyMarkup) {
        int r = sd_bus_new(&_bus);
        if (r >= 0) r = sd_bus_set_address(_bus, address.c_str());
        // Makes the connection introduce itself to the daemon when started. Without that it has no
        // unique name and could not request a well-known one.
        if (r >= 0) r = sd_bus_set_bus_client(_bus, 1);
        if (r >= 0) r = sd_bus_start(_bus);
        // The object is registered before the name is requested, so a client that finds the name
        // owned also finds the methods. The last argument comes back to the handlers as self.
        if (r >= 0) r = sd_bus_add_object_vtable(_bus, nullptr, "/org/freedesktop/Notifications",
                                                 "org.freedesktop.Notifications", Vtable, this);
        // With no flags the request fails if another connection owns the name, so two live servers
        // on one bus cannot both be Ready.
        if (r >= 0) r = sd_bus_request_name(_bus, "org.freedesktop.Notifications", 0);
        Ready = r >= 0;
    }
    ~FakeNotificationServer() { sd_bus_flush_close_unref(_bus); }

    // Handles whatever has arrived and returns without blocking. The handlers run inside this call
    // on the test's own thread, so Calls and Closed need no lock.
    void Process() {
        while (sd_bus_process(_bus, nullptr) > 0) {
        }
    }

    bool Ready = false;
    std::vector<NotifyCall> Calls;
    std::vector<std::uint32_t> Closed;

private:
    // Reads the message front to back in the order of the signature susssasa{sv}i. Each argument
    // has to be read or skipped to reach the next one.
    static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
        auto& server = *static_cast<FakeNotificationServer*>(self);
        NotifyCall call;
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        sd_bus_message_read(m, "susss", &app, &call.ReplacesId, &icon, &summary, &body);
        // The pointers refer to memory inside the message, so the texts are copied before the
        // handler returns.
        call.AppName = app, call.AppIcon = icon, call.Summary = summary, call.Body = body;
        sd_bus_message_skip(m, "as");
        sd_bus_message_enter_container(m, 'a', "{sv}");
        // Goes through the hints one key and value at a time. Entering yields 0 when the array has
        // no entry left, which ends the loop.
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = nullptr;
            sd_bus_message_read(m, "s", &key);
            if (std::string(key) == "image-path") {
                const char* path = nullptr;
                sd_bus_message_read(m, "v", "s", &path);
                call.ImagePath = path;
            } else if (std::string(key) == "urgency") {
                std::uint8_t urgency = 0;
                sd_bus_message_read(m, "v", "y", &urgency);
                call.Urgency = urgency;
            } else {
                // An unknown hint still has to be consumed, because an entry cannot be left while
                // part of it is unread.
                sd_bus_message_skip(m, "v");
            }
            sd_bus_message_exit_container(m);
        }
        sd_bus_message_exit_container(m);
        sd_bus_message_read(m, "i", &call.ExpireTimeout);
        server.Calls.push_back(call);
        // As the desktop's servers do, a replacement keeps the id it replaces.
        std::uint32_t id = call.ReplacesId ? call.ReplacesId : ++server._lastId;
        return sd_bus_reply_method_return(m, "u", id);
    }
    static int OnClose(sd_bus_message* m, void* self, sd_bus_error*) {
        std::uint32_t id = 0;
        sd_bus_message_read(m, "u", &id);
        static_cast<FakeNotificationServer*>(self)->Closed.push_back(id);
        return sd_bus_reply_method_return(m, "");
    }
    // Arrays are passed to the reply as a count followed by that many elements, so the 2 and the 1
    // have to match the strings after them.
    static int OnCapabilities(sd_bus_message* m, void* self, sd_bus_error*) {
        if (static_cast<FakeNotificationServer*>(self)->_bodyMarkup)
            return sd_bus_reply_method_return(m, "as", 2, "body", "body-markup");
        return sd_bus_reply_method_return(m, "as", 1, "body");
    }
    // sd-bus keeps using the table after registration, so it is static and outlives every
    // connection. Calls whose arguments do not match the signature given here are refused before a
    // handler runs.
    static constexpr sd_bus_vtable Vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("CloseNotification", "u", "", OnClose, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("GetCapabilities", "", "as", OnCapabilities, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};

    sd_bus* _bus = nullptr;
    bool _bodyMarkup;
    // Incremented before use: the first new notification gets 41 and the second 42. A replacement
    // does not advance it.
    std::uint32_t _lastId = 40;
};

class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        ASSERT_FALSE(_bus.Address.empty()) << "dbus-daemon did not start";
        fs::create_directories(_content / "Icons");
        // The file names match the icon names in Reminder. The contents are no real images, as the
        // tests compare only paths.
        std::ofstream(_content / "Icons/littletornik.png") << "png";
        std::ofstream(_content / "Icons/tornik.png") << "png";
    }
    void TearDown() override { fs::remove_all(_content); }

    // The game's world with the desktop backend on the private bus.
    std::unique_ptr<World> StartGame() {
        auto world = std::make_unique<World>(WorldSettings{.ContentRoot = _content.string()});
        auto notifier = engine::CreateDesktopNotifier(_bus.Address, "Otagh");
        if (!notifier) return nullptr;
        world->AddModule<Notifications>(*world, std::move(notifier));
        return world;
    }

    // Runs the game's frames and the server until done() holds, for at most five seconds of real time.
    static bool RunUntil(World& world, FakeNotificationServer* server, const std::function<bool()>& done) {
        // The steady clock keeps the limit at five seconds even if the system time is set
        // meanwhile.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // Game and server take turns on one thread, and done() is asked right after the
            // server's turn, so a test continues before the game has ticked again.
            world.TickFixed();
            if (server) server->Process();
            if (done()) return true;
            // The daemon is a process of its own and needs time to pass messages between the two.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // A FireAt of 0 is long past, so the reminder is due the next time the schedule is looked at.
    static Notification Reminder(int id, std::string body) {
        return {.Id = id, .Title = "بیا اینم یدونه راهنمایی", .Body = std::move(body), .SmallIcon = "littletornik",
                .LargeIcon = "tornik", .ChannelId = "channel_id", .FireAt = 0};
    }

    // Each test gets a new fixture and so a new daemon. Servers and worlds are locals of the test
    // bodies, so they disconnect before the daemon is stopped.
    PrivateBus _bus;
    fs::path _content = TempPath("desktop-notifier-content");
};

TEST_F(DesktopNotifierTest, NotifyCarriesThePersianTextsAndIconsAndCancelClosesIt) {
    FakeNotificationServer server(_bus.Address, /*bodyMarkup=*/false);
    ASSERT_TRUE(server.Ready);
    auto world = StartGame();
    ASSERT_TRUE(world);
    auto& notifications = *world->FindModule<Notifications>();
    notifications.Schedule(Reminder(2001, "کلید زیر فرش «قرمز» است"));

    // Returns in the pass where the call was recorded. The game has not ticked since, so it cannot
    // have handled the reply yet when Cancel is called below.
    ASSERT_TRUE(RunUntil(*world, &server, [&] { return server.Calls.size() == 1; }));
    const NotifyCall& call = server.Calls[0];
    EXPECT_EQ(call.AppName, "Otagh");
    EXPECT_EQ(call.Summary, "بیا اینم یدونه راهنمایی");
    EXPECT_EQ(call.Body, "کلید زیر فرش «قرمز» است");
    EXPECT_EQ(call.ReplacesId, 0u);
    EXPECT_EQ(call.AppIcon, "file://" + fs::absolute(_content / "Icons/littletornik.png").string());
    EXPECT_EQ(call.ImagePath, "file://" + fs::absolute(_content / "Icons/tornik.png").string());
    // In the notification specification 1 is normal urgency, and an expiry of -1 leaves the
    // display time to the server.
    EXPECT_EQ(call.Urgency, 1);
    EXPECT_EQ(call.ExpireTimeout, -1);

    // Cancelled while the service's answer (its id, 41) is still on the way: closed once it arrives.
    notifications.Cancel(2001);
    ASSERT_TRUE(RunUntil(*world, &server, [&] { return !server.Closed.empty(); }));
    EXPECT_EQ(server.Closed, std::vector<std::uint32_t>{41});
}

TEST_F(DesktopNotifierTest, ShowingTheSameIdAgainReplacesAndCancelAllClosesEveryShownOne) {
    FakeNotificationServer server(_bus.Address, false);
    ASSERT_TRUE(server.Ready);
    auto world = StartGame();
    ASSERT_TRUE(world);
    auto& notifications = *world->FindModule<Notifications>();
    notifications.Schedule(Reminder(858, "بیا تو بازی"));
    notifications.Schedule(Reminder(1000, "یک"));
    ASSERT_TRUE(RunUntil(*world, &server, [&] { return server.Calls.size() == 2; }));

    // Due again at the next look at the schedule, a second later: by then the first answer is in.
    notifications.Schedule(Reminder(858, "دوباره"));
    ASSERT_TRUE(RunUntil(*world, &server, [&] { return server.Calls.size() == 3; }));
    EXPECT_EQ(server.Calls[2].Body, "دوباره");
    // Reminder 858 was sent first and holds 41, reminder 1000 holds 42. The server answers this
    // replacement with 41 again, so no 43 exists for CancelAll to close.
    EXPECT_EQ(server.Calls[2].ReplacesId, 41u);

    notifications.CancelAll();
    // A set, because neither the order of the closings nor a repeated one matters here.
    auto closed = [&] { return std::set<std::uint32_t>(server.Closed.begin(), server.Closed.end()); };
    ASSERT_TRUE(RunUntil(*world, &server, [&] { return closed().size() == 2; }));
    EXPECT_EQ(closed(), (std::set<std::uint32_t>{41, 42}));
}

TEST_F(DesktopNotifierTest, TheBodyIsEscapedOnlyForAServerThatReadsMarkup) {
    struct Case {
        bool BodyMarkup;
        const char* Expected;
    };
    // With markup, < becomes &lt;, > becomes &gt; and & becomes &amp;. Without it, the same body
    // has to arrive unchanged. World and server are destroyed at the end of each round, which
    // frees the name for the next server.
    for (const Case& c : {Case{true, "جواب &lt;b&gt;کلید&lt;/b&gt; &amp; در"}, Case{false, "جواب <b>کلید</b> & در"}}) {
        FakeNotificationServer server(_bus.Address, c.BodyMarkup);
        ASSERT_TRUE(server.Ready);
        auto world = StartGame();
        ASSERT_TRUE(world);
        world->FindModule<Notifications>()->Schedule(Reminder(2002, "جواب <b>کلید</b> & در"));
        ASSERT_TRUE(RunUntil(*world, &server, [&] { return server.Calls.size() == 1; })) << c.BodyMarkup;
        EXPECT_EQ(server.Calls[0].Body, c.Expected);
        EXPECT_EQ(server.Calls[0].Summary, "بیا اینم یدونه راهنمایی") << "the summary is never markup";
    }
}

// No server is created, so nobody owns the name, and the daemon has no service folder to start one
// from. The call is answered with an error.
TEST_F(DesktopNotifierTest, WithNoServiceOnTheBusTheFailureIsLoggedAndTheGameGoesOn) {
    auto world = StartGame();
    ASSERT_TRUE(world);
    world->FindModule<Notifications>()->Schedule(Reminder(2001, "بی گیرنده"));
    auto logged = [] {
        for (const engine::LogLine& line : engine::Log::Lines())
            if (line.Text.find("Notify failed") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(*world, nullptr, logged));
    // A reminder that could not be delivered still leaves the schedule.
    EXPECT_TRUE(world->FindModule<Notifications>()->Pending().empty());
}

// Needs no daemon and so no fixture: nothing listens on the path, and the result has to be a null
// pointer, which StartGame also checks for.
TEST(DesktopNotifier, NoBusAtTheAddressGivesNoBackend) {
    engine::Log::Clear();
    std::string address = "unix:path=" + TempPath("no-such-bus").string();
    EXPECT_EQ(engine::CreateDesktopNotifier(address, "Otagh"), nullptr);
}

} // namespace
