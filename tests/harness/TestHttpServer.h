// A small HTTP/1.1 server on 127.0.0.1 for tests of the web client, on a thread of its own: it answers each
// request from a handler, closes every connection after its answer, and can misbehave on purpose (answers
// without a length, a slow drip of bytes, raw text that is no HTTP at all).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Runs a listening socket on a background thread that serves one connection at a time: serve()
// accepts, handle() reads and parses the request, records it, calls the handler and sends the
// reply. The test's thread shares the recorded requests with it under a mutex, and stops it
// through an atomic flag that the waiting loops check. The handler runs on the server's thread, so
// whatever it shares with the test needs its own protection.
class TestHttpServer {
public:
    // `target` is the text from the request line; `path` and `query` are its parts around the
    // first '?', still percent-encoded.
    struct Request {
        std::string method, target, path, query, body, contentType;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
        bool withLength = true;  // false: no Content-Length, the end of the answer is the closed connection
        double dripSeconds = 0;  // > 0: the answer goes out one byte at a time, this long apart
        // Replaces status, headers and body alike, though dripSeconds still applies to it.
        std::string raw;         // not empty: sent as it is instead of an HTTP answer
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit TestHttpServer(Handler handler) : _handler(std::move(handler)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("no socket");
        int one = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname() reads back below, so
        // parallel tests do not collide.
        addr.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(_listen, 16) != 0)
            throw std::runtime_error("cannot listen on loopback");
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, once the socket listens: a client may connect as soon as the constructor
        // returns and waits in the backlog until accepted.
        _thread = std::thread([this] { serve(); });
    }
    // Joins before closing, so the thread does not poll a closed descriptor. The join waits for a
    // running handler or drip pause to finish.
    ~TestHttpServer() {
        _stop = true;
        _thread.join();
        ::close(_listen);
    }
    // The thread holds `this`, so the object must stay where it was built.
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return _port; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Hands out a copy, since the server's thread may append meanwhile. A request is recorded
    // before its handler runs, so a client that has its answer finds its request here.
    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }

    // A loopback port nobody listens on (bound once, then closed).
    static int stoppedPort() {
        // No listen() is called on this socket, and it is closed before the port is returned.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

    // The value of one field of a form-encoded body, decoded ("" when absent); `count` gets how many fields
    // the body has.
    static std::string formValue(const std::string& body, const std::string& name, int* count = nullptr) {
        std::string found;
        int n = 0;
        size_t pos = 0;
        // In "a=1&b=2" the fields end at 3 and 7, and pos = 8 then stops the loop with n = 2. A
        // trailing '&' counts as one more, empty field.
        while (pos <= body.size() && !body.empty()) {
            size_t end = body.find('&', pos);
            if (end == std::string::npos) end = body.size();
            std::string field = body.substr(pos, end - pos);
            ++n;
            size_t eq = field.find('=');
            // A field without '=' is counted but gives no value. When a name repeats, the last
            // value wins.
            if (decode(field.substr(0, eq)) == name && eq != std::string::npos)
                found = decode(field.substr(eq + 1));
            pos = end + 1;
        }
        if (count) *count = n;
        return found;
    }
    static std::string decode(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                out += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

private:
    void serve() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The 20 ms limit brings the loop back to check _stop when no client comes.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) continue;
            handle(c);
            ::close(c);
        }
    }

    // Waits up to about 1 s, in 20 ms slices, for one piece of data and appends it to `in`. False
    // means timeout, stop, error or a closed peer; handle() then gives up without an answer.
    bool readSome(int c, std::string& in) {
        pollfd p{c, POLLIN, 0};
        for (int waited = 0; waited < 1000 && !_stop; waited += 20) {
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return false;
            in.append(buf, size_t(n));
            return true;
        }
        return false;
    }

    void handle(int c) {
        std::string in;
        // The head may arrive in several pieces, and the last one may already hold part of the
        // body.
        size_t headEnd;
        while ((headEnd = in.find("\r\n\r\n")) == std::string::npos)
            if (!readSome(c, in)) return;
        Request r;
        std::string head = in.substr(0, headEnd);
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // "/a?b=1".
        size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
        r.method = head.substr(0, sp1);
        r.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t q = r.target.find('?');
        r.path = r.target.substr(0, q);
        r.query = q == std::string::npos ? "" : r.target.substr(q + 1);
        size_t length = 0;
        // Points at the line break before a header, hence the + 2. The last header has no break
        // after it in `head`, so it ends at head.size().
        size_t lineStart = head.find("\r\n");
        while (lineStart != std::string::npos && lineStart < head.size()) {
            size_t next = head.find("\r\n", lineStart + 2);
            std::string line =
                head.substr(lineStart + 2, (next == std::string::npos ? head.size() : next) - lineStart - 2);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string key = line.substr(0, colon), value = line.substr(colon + 1);
                while (!value.empty() && value[0] == ' ') value.erase(0, 1);
                // Header names are case-insensitive, so they are compared in lower case.
                for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (key == "content-length") length = std::stoul(value);
                if (key == "content-type") r.contentType = value;
            }
            lineStart = next;
        }
        // The 4 skips the blank line. Without a Content-Length the body stays empty.
        while (in.size() < headEnd + 4 + length)
            if (!readSome(c, in)) return;
        r.body = in.substr(headEnd + 4, length);
        {
            // The lock ends before the handler is called, so a handler may itself call requests().
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(r);
        }
        Reply reply = _handler(r);
        std::string out = reply.raw;
        if (out.empty()) {
            out = "HTTP/1.1 " + std::to_string(reply.status) +
                  " X\r\nConnection: close\r\nContent-Type: " + reply.contentType + "\r\n";
            for (auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
            if (reply.withLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            out += "\r\n" + reply.body;
        }
        if (reply.dripSeconds > 0) {
            for (size_t i = 0; i < out.size() && !_stop; ++i) {
                // MSG_NOSIGNAL turns a client that hung up into an error return; a SIGPIPE would
                // end the whole test process.
                if (::send(c, &out[i], 1, MSG_NOSIGNAL) != 1) return;
                std::this_thread::sleep_for(std::chrono::duration<double>(reply.dripSeconds));
            }
            return;
        }
        // send() may take just part of the data, so the rest is offered again from `sent`.
        size_t sent = 0;
        while (sent < out.size() && !_stop) {
            ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    Handler _handler;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::thread _thread;
};
