// The desktop web client against a server of the test's own on loopback: answers, refusals and misbehaving
// servers all end in exactly one callback, from poll(), never a hang.
#include "platform/desktop/DesktopHttp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "tests/harness/TestHttpServer.h"
#include "tests/platform/desktop/TempFolder.h"

namespace {

using Reply = TestHttpServer::Reply;

// Runs DesktopHttp against small servers on this machine. These options keep the limits short, so
// that a server that misbehaves fails well within the 10 seconds fetch() is ready to wait. Most
// tests build a request with get(), pass it to fetch(), which sends it and polls until the
// callback has run, and then look at ok, status, error and body. Tests about the moment of the
// callback call send() and poll() themselves.
plat::DesktopHttpOptions quick() {
    plat::DesktopHttpOptions o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 5000;
    o.lowSpeedBytesPerSecond = 1000;
    o.lowSpeedSeconds = 1;
    // That is 65536 bytes, the number the error text for an answer that is too large must contain.
    o.maxAnswerBytes = 64 * 1024;
    return o;
}

// Polls (as frames would) until the answer came; gives up after 10 s of real time.
std::optional<plat::HttpResponse> fetch(plat::DesktopHttp& http, plat::HttpRequest request) {
    std::optional<plat::HttpResponse> got;
    int calls = 0;
    // The response is copied out because the reference is only the callback's argument, while the
    // copy is returned to the test.
    http.send(std::move(request), [&](const plat::HttpResponse& r) {
        got = r;
        ++calls;
    });
    // With this deadline a callback that does not come turns into an empty result, which the
    // callers check, and not into a test that hangs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < end) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A few more polls give a wrong second callback the chance to show up in the count.
    for (int i = 0; i < 3; ++i) http.poll();
    EXPECT_LE(calls, 1) << "one callback per request";
    return got;
}

// The method is left at its default, which the first test sees arrive as GET.
plat::HttpRequest get(const std::string& url) {
    plat::HttpRequest r;
    r.url = url;
    return r;
}

}  // namespace

TEST(DesktopHttp, GetAndPostReachTheServerAndAnswer) {
    TestHttpServer server([](const TestHttpServer::Request& r) {
        Reply reply;
        // The server sends back what it received, so one comparison covers method, target, content
        // type and body.
        reply.body = r.method + " " + r.target + " " + r.contentType + " " + r.body;
        return reply;
    });
    plat::DesktopHttp http(quick());
    auto a = fetch(http, get(server.base() + "/a?x=1"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->ok) << a->error;
    EXPECT_EQ(a->status, 200);
    EXPECT_EQ(a->error, "");
    // "GET /a?x=1 " is 11 characters long; whatever follows it is left unchecked.
    EXPECT_EQ(a->body.substr(0, 11), "GET /a?x=1 ");

    plat::HttpRequest post = get(server.base() + "/p");
    post.method = "POST";
    post.body = "myObject=%7B%7D";
    auto p = fetch(http, post);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->ok) << p->error;
    // The test sets no content type, so the form type comes from the client. The body arrives with
    // its percent signs as they were, not encoded a second time.
    EXPECT_EQ(p->body, "POST /p application/x-www-form-urlencoded myObject=%7B%7D");
}

TEST(DesktopHttp, CallbacksRunFromPollNeverFromSend) {
    TestHttpServer server([](const TestHttpServer::Request&) { return Reply{}; });
    plat::DesktopHttp http(quick());
    int calls = 0;
    // This address is refused, which could be known at once, yet its callback also has to wait for
    // poll().
    http.send(get("file:///etc/passwd"), [&](const plat::HttpResponse&) { ++calls; });
    http.send(get(server.base() + "/"), [&](const plat::HttpResponse&) { ++calls; });
    EXPECT_EQ(calls, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls < 2 && std::chrono::steady_clock::now() < end) http.poll();
    EXPECT_EQ(calls, 2);
    // Both the refused and the answered request are off the client's books once their callbacks
    // have run.
    EXPECT_EQ(http.underWay(), 0u);
}

TEST(DesktopHttp, SettlingPollAnswersInOneCall) {
    TestHttpServer server([](const TestHttpServer::Request&) {
        Reply r;
        r.body = "{}";
        return r;
    });
    auto o = quick();
    // With this option a single poll() sees the request through to its answer, so the test needs
    // no loop.
    o.settleEachPoll = true;
    plat::DesktopHttp http(o);
    std::optional<plat::HttpResponse> got;
    http.send(get(server.base() + "/"), [&](const plat::HttpResponse& r) { got = r; });
    http.poll();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->body, "{}");
}

TEST(DesktopHttp, FailuresOfEveryKindEndInOneFailedAnswer) {
    const std::string big(200 * 1024, 'x');
    struct Case {
        const char* name;
        std::string path;
        const char* why;  // a part of the error text
        // 0 means the status is not checked for this case.
        int status;
    };
    TestHttpServer server([&](const TestHttpServer::Request& r) {
        Reply reply;
        if (r.path == "/500") reply.status = 500;
        if (r.path == "/404") reply.status = 404;
        if (r.path == "/huge") reply.body = big;
        // Without an announced length the client cannot refuse the answer by its header and has to
        // count the bytes as they come in.
        if (r.path == "/huge-unannounced") reply.body = big, reply.withLength = false;
        if (r.path == "/drip") reply.body = "{\"result\":{}}", reply.dripSeconds = 0.05;
        // The refusal of other schemes must hold for redirect targets too, not just for the
        // address first asked for. The status stays that of the redirect, here 302.
        if (r.path == "/to-file") reply.status = 302, reply.headers = {{"Location", "file:///etc/passwd"}};
        if (r.path == "/to-ftp") reply.status = 301, reply.headers = {{"Location", "ftp://127.0.0.1/x"}};
        // The page redirects to itself, so the client only gets out by giving up after some number
        // of redirects.
        if (r.path == "/loop") reply.status = 302, reply.headers = {{"Location", "/loop"}};
        if (r.path == "/garbage") reply.raw = "this is not HTTP at all\r\n\r\n";
        return reply;
    });
    const std::vector<Case> cases = {
        {"server error", "/500", "HTTP status 500", 500},
        {"not found", "/404", "HTTP status 404", 404},
        {"huge answer", "/huge", "larger than 65536 bytes", 200},
        {"huge answer without a length", "/huge-unannounced", "larger than 65536 bytes", 200},
        {"slow drip", "/drip", "", 0},
        {"redirect to file://", "/to-file", "", 302},
        {"redirect to ftp://", "/to-ftp", "", 301},
        {"endless redirects", "/loop", "", 302},
        {"not HTTP", "/garbage", "", 0},
    };
    // One client serves all the cases in turn, so anything a failed transfer left behind could
    // upset the next one or show in the final count.
    plat::DesktopHttp http(quick());
    for (const Case& c : cases) {
        auto r = fetch(http, get(server.base() + c.path));
        ASSERT_TRUE(r) << c.name << ": no answer";
        EXPECT_FALSE(r->ok) << c.name;
        // A failed answer carries no body, not even the part of /huge that had already arrived.
        EXPECT_EQ(r->body, "") << c.name;
        EXPECT_NE(r->error, "") << c.name;
        // An empty text is found in any string, so the cases with "" only require that there is
        // some error.
        EXPECT_NE(r->error.find(c.why), std::string::npos) << c.name << ": " << r->error;
        if (c.status) {
            EXPECT_EQ(r->status, c.status) << c.name;
        }
    }
    EXPECT_EQ(http.underWay(), 0u);
}

TEST(DesktopHttp, OnlyHttpAndHttpsAddressesAreFetched) {
    plat::DesktopHttp http(quick());
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "",
                            "127.0.0.1:80", "javascript:alert(1)"}) {
        auto r = fetch(http, get(url));
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_EQ(r->status, 0) << url;
        EXPECT_EQ(r->error, "not an http or https address") << url;
    }
}

TEST(DesktopHttp, AStoppedPortFailsAtOnce) {
    plat::DesktopHttp http(quick());
    // The test needs a port on which nothing is listening, so that the connection is refused.
    auto r = fetch(http, get("http://127.0.0.1:" + std::to_string(TestHttpServer::stoppedPort()) + "/"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->error, "");
}

TEST(DesktopHttp, HttpsToAServerWithoutTlsFails) {
    // A plain-HTTP server spoken to with TLS: the handshake fails; nothing is taken for an answer.
    TestHttpServer server([](const TestHttpServer::Request&) { return Reply{}; });
    plat::DesktopHttp http(quick());
    auto r = fetch(http, get("https://127.0.0.1:" + std::to_string(server.port()) + "/"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
}

TEST(DesktopHttp, AnHttpsServerWithASelfSignedCertificateIsRefused) {
    // A real TLS server (openssl's own) whose certificate no authority signed.
    TempFolder dir;
    const std::string cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
    // The -nodes option leaves the key without a passphrase, so the server can start without
    // asking for one.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key + " -out " +
        cert + " >/dev/null 2>&1";
    // Where the openssl command is missing or fails, the test is skipped and does not count as a
    // failure.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate here";
    const int port = TestHttpServer::stoppedPort();
    pid_t server = ::fork();
    // The child silences its output and becomes the openssl server. If that fails it must leave
    // with _exit, because a normal return would run the rest of the tests a second time in the
    // child.
    if (server == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        ::execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key",
                 key.c_str(), "-www", "-quiet", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(server, 0);
    // Until it listens (a plain GET on a TLS port fails fast either way, so try the TLS request itself).
    plat::DesktopHttp http(quick());
    std::optional<plat::HttpResponse> r;
    // The server needs a moment to start: up to 50 tries with 50 ms after each adds about 2.5
    // seconds of waiting.
    for (int i = 0; i < 50; ++i) {
        r = fetch(http, get("https://127.0.0.1:" + std::to_string(port) + "/"));
        // "onnect" matches both "Connect" and "connect". Such an error is taken to mean that the
        // server is not listening yet, so the loop tries again; any other result ends it.
        if (r && r->error.find("onnect") == std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    // The checks come after the server is stopped and waited for, so a failing ASSERT cannot leave
    // the child process running.
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->body, "");
    // The reason has to be the certificate; otherwise a server that did not start at all would
    // also pass this test.
    EXPECT_NE(r->error.find("certificate"), std::string::npos) << r->error;
}

TEST(DesktopHttp, TransfersUnderWayAreDroppedWithTheClient) {
    TestHttpServer server([](const TestHttpServer::Request&) {
        Reply r;
        r.body = "slow";
        // The slow answer keeps the transfer unfinished when the client is destroyed at the end of
        // the block.
        r.dripSeconds = 0.05;
        return r;
    });
    // Declared outside the block because the callback refers to it and the count is read after the
    // client is gone.
    int calls = 0;
    {
        plat::DesktopHttp http(quick());
        http.send(get(server.base() + "/"), [&](const plat::HttpResponse&) { ++calls; });
        http.poll();
    }
    EXPECT_EQ(calls, 0);
}
