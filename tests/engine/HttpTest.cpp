/*
 * Sends requests through the Http module to small servers run by the test itself and checks the
 * one answer each request may give. Most tests go through PostJson, which sends, runs frames until
 * the callback has fired and checks that nothing is left pending. Answers arrive while the world
 * ticks, so a test that runs no frames receives none. The cases cover a good reply, replies that
 * are errors or cannot be used, peers that cannot be reached or verified, and requests dropped
 * before their answer.
 */
#include "engine/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <sys/socket.h>

#include "support/CannedServer.h"
#include "support/ChildProcess.h"
#include "support/RealTime.h"
#include "support/TempPath.h"

namespace {

using engine::Http;
using engine::HttpRequest;
using engine::JsonAnswer;

// Sets the URL alone and leaves everything else, the timeout included, at its default.
HttpRequest Request(const std::string& url) {
    HttpRequest request;
    request.Url = url;
    return request;
}

struct HttpTest : testing::Test {
    engine::World world;
    // The limit is kept small so that a reply of about 5000 bytes is already too large.
    Http& http = world.AddModule<Http>(world, engine::HttpSettings{.MaxAnswerBytes = 4096});
    engine::GameObject& object = world.CreateObject("Client");
    // Requests are sent on behalf of a component and end with it; this one lives as long as the
    // fixture's world.
    engine::Component& owner = object.AddComponent<engine::Component>();

    template <class Done>
    bool RunUntil(Done done) {
        // The leading :: picks the free function from the support header. Unqualified, the name
        // would find this member, which takes no world.
        return ::RunUntil(world, done);
    }

    // Returns the answer, or nothing if none came in time, so callers assert on the optional
    // before they read it. The callback writes to locals of this function by reference, hence the
    // wait here and the check that no request is pending.
    std::optional<JsonAnswer> PostJson(const std::string& url, float totalTimeout = 10) {
        std::optional<JsonAnswer> answer;
        int calls = 0;
        http.SendJson({.Url = url, .Headers = {}, .Body = R"({"ask": 1})", .TotalTimeoutSeconds = totalTimeout}, owner,
                      [&](const JsonAnswer& a) { answer = a, ++calls; });
        EXPECT_FALSE(answer) << "never answered inside Send";
        RunUntil([&] { return answer.has_value(); });
        // One more frame gives a wrongly repeated callback the chance to show up in the count.
        world.TickFixed();
        // At most one, not exactly one: a missing answer is reported by the caller, which knows
        // the case's name.
        EXPECT_LE(calls, 1);
        EXPECT_EQ(http.Pending(), 0u);
        return answer;
    }
};

TEST_F(HttpTest, PostsJsonAndDeliversTheObjectOnAFrame) {
    CannedServer server([](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"PlayerCount": 12})", "application/json");
    });
    auto answer = PostJson(server.Url("/v1/functions/GetPlayersCount"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok()) << answer->Error;
    EXPECT_EQ(answer->Status, 200);
    EXPECT_EQ(answer->Body["PlayerCount"], 12);
    // Asserted before the first element is read, and also proof that the request was not sent
    // twice.
    ASSERT_EQ(server.Received().size(), 1u);
    httplib::Request received = server.Received()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/v1/functions/GetPlayersCount");
    EXPECT_EQ(received.body, R"({"ask": 1})");
    EXPECT_EQ(received.get_header_value("Content-Type"), "application/json");
}

// Every way a request can fail gives one answer with an error that says why.
TEST_F(HttpTest, EachFaultIsOneErrorAnswer) {
    using Handler = CannedServer::Handler;
    // The handler captures status and body by value, since it runs on after this call has
    // returned.
    auto reply = [](int status, std::string body) -> Handler {
        return [=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        };
    };
    // Shared between the stalling handler and the test, so the gate lives as long as either needs
    // it.
    auto stall = std::make_shared<Gate>();
    struct Case {
        const char* Name;
        Handler Answer;
        std::string Error;  // a part of the expected error
        // The HTTP status where a whole reply arrived, even one that is not usable JSON; 0 where
        // the exchange was broken off, as for the oversized and the stalled reply.
        int Status;
    };
    const Case cases[] = {
        {"server message", reply(500, R"({"error": "storage unavailable"})"), "storage unavailable", 500},
        {"no message", reply(404, "<html>not here</html>"), "HTTP 404", 404},
        {"malformed", reply(200, R"({"PlayerCount": )"), "not a JSON object", 200},
        {"not an object", reply(200, "[1, 2]"), "not a JSON object", 200},
        {"too large", reply(200, R"({"pad": ")" + std::string(5000, 'x') + R"("})"), "larger than 4096 bytes", 0},
        {"stalls", [stall](const httplib::Request&, httplib::Response& response) {
             stall->Wait();
             response.set_content("{}", "application/json");
         }, "timed out", 0},
    };
    for (const Case& c : cases) {
        CannedServer server(c.Answer);
        // Only the stall waits for the timeout; a short one elsewhere would fail on a busy machine.
        const bool stalls = c.Error == "timed out";
        auto answer = PostJson(server.Url(), stalls ? 0.3f : 10.0f);
        if (stalls) stall->Open();  // the client has given up: the held handler may end
        ASSERT_TRUE(answer) << c.Name;
        // Looks for a part of the message, so the wording around it may change freely.
        EXPECT_NE(answer->Error.find(c.Error), std::string::npos) << c.Name << ": " << answer->Error;
        EXPECT_EQ(answer->Status, c.Status) << c.Name;
    }
}

TEST_F(HttpTest, RefusedConnectionsAndOtherSchemesFail) {
    // A port that was just free: nothing listens there.
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    close(socket);
    std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    // The file exists and can be read, so a failure shows that the scheme is refused and not that
    // the file is missing.
    std::filesystem::path secret = TempPath("http-secret.txt");
    std::ofstream(secret) << "not for the network";
    for (const std::string& url : {closed, "file://" + secret.string(), std::string("ftp://127.0.0.1/x"), std::string("")}) {
        auto answer = PostJson(url);
        ASSERT_TRUE(answer) << url;
        EXPECT_FALSE(answer->Ok()) << url;
        EXPECT_EQ(answer->Status, 0) << url;
        EXPECT_TRUE(answer->Body.is_null()) << url;
    }
    std::filesystem::remove(secret);
}

TEST_F(HttpTest, HttpsRefusesAPeerTheSystemDoesNotTrust) {
    std::filesystem::path certificate = TempPath("http-cert.pem"), key = TempPath("http-key.pem");
    ASSERT_EQ(ChildProcess::Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                                 "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key.string(), "-out", certificate.string()},
                                "/dev/null"),
              0);
    CannedServer server([](const httplib::Request&, httplib::Response& response) { response.set_content("{}", "application/json"); },
                        certificate.string(), key.string());
    auto answer = PostJson("https://127.0.0.1:" + std::to_string(server.Port()) + "/");
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->Error.find("certificate"), std::string::npos) << answer->Error;
    EXPECT_TRUE(server.Received().empty()) << "nothing is sent to an unverified peer";
    std::filesystem::remove(certificate);
    std::filesystem::remove(key);
}

TEST_F(HttpTest, ARequestGoesWithItsOwnerOrWhenCancelled) {
    CannedServer server([](const httplib::Request&, httplib::Response& response) {
        // Holds each reply back long enough for the destroy and the cancel below to come while the
        // requests are still under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        response.set_content("{}", "application/json");
    });
    auto& other = world.CreateObject("Other").AddComponent<engine::Component>();
    int answered = 0;
    auto count = [&](const JsonAnswer&) { ++answered; };
    // Three requests share one counter: the first loses its owner, the second is cancelled, and
    // the third alone may be answered.
    http.SendJson(Request(server.Url()), other, count);
    engine::HttpRequestId cancelled = http.SendJson(Request(server.Url()), owner, count);
    http.SendJson(Request(server.Url()), owner, count);
    world.TickFixed();
    world.Destroy(other.Owner());
    http.Cancel(cancelled);
    EXPECT_TRUE(RunUntil([&] { return answered > 0; }));
    RunUntil([&] { return http.Pending() == 0; });
    // Longer than the servers' delay, so a reply to a dropped request would have arrived by now,
    // and the next frame would deliver it and raise the count to 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    world.TickFixed();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(http.Pending(), 0u);
}

} // namespace
