// Browser web requests.
#include "platform/web/WebHttp.h"

#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>

namespace plat {

namespace {
// A fetch carries a single userData pointer, so the owner and the request id travel together in
// this heap object. onEnd() deletes it after use.
struct Context {
    WebHttp* owner;
    std::uint64_t id;
};

bool schemeAllowed(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}
}  // namespace

WebHttp::~WebHttp() {
    for (auto& [id, t] : _running) {
        delete static_cast<Context*>(t.fetch->userData);
        emscripten_fetch_close(t.fetch);
    }
}

std::uint64_t WebHttp::send(HttpRequest request, Callback done) {
    const std::uint64_t id = _next++;
    // The method must match in capitals, so "post" is refused. A refused request still gets an id,
    // and its callback runs from poll(), not from inside send().
    if (!schemeAllowed(request.url) || (request.method != "GET" && request.method != "POST")) {
        HttpResponse refused;
        refused.error = "refused request " + request.method + " " + request.url;
        _ended.emplace_back(std::move(done), std::move(refused));
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call has zeroed the struct, so copying one byte less than the field holds keeps the
    // ending zero.
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = TIMEOUT_MS;
    attr.onsuccess = &WebHttp::onEnd;
    attr.onerror = &WebHttp::onEnd;
    attr.userData = new Context{this, id};
    // The request moves into the map first, and the pointers below are taken from that stored
    // copy, not from the moved-from parameter.
    Transfer& t = _running[id];
    t.request = std::move(request);
    t.done = std::move(done);
    // Names and values alternate and a null ends the list. It is used for POST only.
    const char* headers[3] = {"Content-Type", t.request.contentType.c_str(), nullptr};
    if (t.request.method == "POST") {
        attr.requestHeaders = headers;
        attr.requestData = t.request.body.data();
        attr.requestDataSize = t.request.body.size();
    }
    // The fetch copies the headers and the body before it returns.
    t.fetch = emscripten_fetch(&attr, t.request.url.c_str());
    return id;
}

// Handles both success and failure, and sorts them out by size and status. 204 is ok, 404 gives
// "HTTP status 404", and status 0 gives "no answer" with the status text.
void WebHttp::onEnd(emscripten_fetch_t* fetch) {
    auto* ctx = static_cast<Context*>(fetch->userData);
    HttpResponse r;
    r.status = fetch->status;
    // Checked first, so an oversized answer is an error even with status 200; one of exactly
    // MAX_BYTES passes.
    if (fetch->numBytes > MAX_BYTES) {
        r.error = "answer larger than " + std::to_string(MAX_BYTES) + " bytes";
    } else if (fetch->readyState == 4 && fetch->status >= 200 && fetch->status < 300) {
        r.ok = true;
        r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    } else {
        r.error = fetch->status ? "HTTP status " + std::to_string(fetch->status)
                                : std::string("no answer (") + fetch->statusText + ")";
    }
    // This only queues the answer. The body was copied above, because closing the fetch frees its
    // data.
    ctx->owner->finish(ctx->id, std::move(r));
    delete ctx;
    emscripten_fetch_close(fetch);
}

void WebHttp::finish(std::uint64_t id, HttpResponse response) {
    auto it = _running.find(id);
    // An id that is no longer running is dropped without an answer.
    if (it == _running.end()) return;
    _ended.emplace_back(std::move(it->second.done), std::move(response));
    _running.erase(it);
}

void WebHttp::poll() {
    while (!_ended.empty()) {
        // Taken out before the call, so a callback may send again. If that new request is refused,
        // it joins the end of the queue and is answered in this same loop.
        auto [done, response] = std::move(_ended.front());
        _ended.pop_front();
        if (done) done(response);
    }
}

}  // namespace plat
