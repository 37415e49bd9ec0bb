// Web requests through libcurl's multi interface, completed on the game's thread from poll().
#include "platform/desktop/DesktopHttp.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <stdexcept>

namespace plat {

namespace {

// Carries a request from send() to its callback in two stages. send() either files a refusal in
// _refused or sets up a Transfer, kept in _transfers under its easy handle. poll() lets libcurl
// move the data, collects what has ended and only then runs the callbacks. libcurl is driven only
// from poll(), so requests need regular polls to finish. No lock guards these members, so send()
// and poll() belong on one thread.
std::once_flag g_curlInit;

bool schemeAllowed(const std::string& url) {
    auto starts = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

// What one request needs while libcurl works on it. libcurl holds pointers into it (write target,
// error buffer, header list), so it must stay at one address until its handle is cleaned up.
struct DesktopHttp::Transfer {
    CURL* easy = nullptr;
    std::uint64_t id = 0;
    Callback done;
    std::string answer;
    bool tooBig = false;
    std::size_t cap = 0;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // With a cap of 100 and 90 bytes held, a piece of 10 is kept and one of 11 is refused;
        // tooBig lets collect() tell this from other write errors.
        if (t->answer.size() + n > t->cap) {
            t->tooBig = true;
            return 0;  // ends the transfer with a write error
        }
        t->answer.append(data, n);
        return n;
    }
};

DesktopHttp::DesktopHttp(DesktopHttpOptions options) : _options(options) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    if (!_multi) throw std::runtime_error("the web client could not be started");
}

DesktopHttp::~DesktopHttp() {
    // Easy handles have to leave the multi handle before they are cleaned up, and the multi handle
    // goes last.
    for (auto& [easy, transfer] : _transfers) curl_multi_remove_handle(_multi, easy);
    _transfers.clear();
    curl_multi_cleanup(_multi);
}

std::uint64_t DesktopHttp::send(HttpRequest request, Callback done) {
    const std::uint64_t id = _nextId++;
    auto refuse = [&](const std::string& why) {
        HttpResponse r;
        r.error = why;
        _refused.emplace_back(std::move(done), std::move(r));
        return id;
    };
    if (!schemeAllowed(request.url)) return refuse("not an http or https address");
    if (request.method != "GET" && request.method != "POST")
        return refuse("unsupported method " + request.method);

    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return refuse("the web client could not make a request");
    t->id = id;
    t->done = std::move(done);
    t->cap = _options.maxAnswerBytes;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, _options.maxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, _options.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, _options.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, _options.lowSpeedSeconds);
    // Ends a transfer early when the server announces too large a size; write() covers answers
    // that come without one.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.maxAnswerBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (request.method == "POST") {
        // Set before CURLOPT_COPYPOSTFIELDS, which copies this many bytes at once: a body
        // containing zero bytes stays whole, and request.body may go away when send() returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
        // No "Expect: 100-continue" round trip for the larger reports.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl_multi_add_handle(_multi, e) != CURLM_OK)
        return refuse("the web client could not start a request");
    _transfers.emplace(e, std::move(t));
    return id;
}

void DesktopHttp::perform() {
    int running = 0;
    curl_multi_perform(_multi, &running);
}

void DesktopHttp::collect(std::vector<std::pair<Callback, HttpResponse>>& done) {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        auto it = _transfers.find(e);
        if (it == _transfers.end()) continue;
        Transfer& t = *it->second;
        HttpResponse r;
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        // Read before the handle is removed below, because msg is not valid after that.
        const CURLcode code = msg->data.result;
        // Size comes first, since a refusal by write() would otherwise be reported as a plain
        // write error. A transfer that worked but brought status 404 is an error too, and its body
        // is not passed on.
        if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the answer is larger than " + std::to_string(_options.maxAnswerBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
        } else if (status < 200 || status > 299) {
            r.error = "HTTP status " + std::to_string(status);
        } else {
            r.ok = true;
            r.body = std::move(t.answer);
        }
        curl_multi_remove_handle(_multi, e);
        done.emplace_back(std::move(t.done), std::move(r));
        _transfers.erase(it);
    }
}

void DesktopHttp::poll() {
    std::vector<std::pair<Callback, HttpResponse>> done;
    // The swap leaves _refused empty, so a request refused while the callbacks below run waits for
    // the next poll.
    done.swap(_refused);
    if (!_transfers.empty()) {
        perform();
        collect(done);
        // Waits in steps of at most 50 ms for network activity; the timeouts set in send() keep
        // the loop from running on.
        while (_options.settleEachPoll && !_transfers.empty()) {
            curl_multi_poll(_multi, nullptr, 0, 50, nullptr);
            perform();
            collect(done);
        }
    }
    // Callbacks may send again: those requests are driven from the next poll on.
    for (auto& [callback, response] : done)
        if (callback) callback(response);
}

}  // namespace plat
