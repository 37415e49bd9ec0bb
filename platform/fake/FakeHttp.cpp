// Recording web client for tests.
#include "platform/fake/FakeHttp.h"

namespace plat {

FakeHttp::FakeHttp() {
    responder = [](const HttpRequest&) {
        HttpResponse r;
        r.ok = true;
        r.status = 200;
        r.body = R"({"result":{}})";
        return r;
    };
}

std::uint64_t FakeHttp::send(HttpRequest request, Callback done) {
    requests.push_back(request);
    _waiting.push_back({std::move(request), std::move(done)});
    return _nextId++;
}

void FakeHttp::poll() {
    if (hold) return;
    // Swapped out first: a request sent from a callback goes into the emptied list and waits for
    // the next poll, and the loop's vector never changes under it.
    std::vector<Waiting> now;
    now.swap(_waiting);
    for (Waiting& w : now) {
        // With responder emptied, the callback still runs, with a default HttpResponse.
        HttpResponse r = responder ? responder(w.request) : HttpResponse{};
        if (w.done) w.done(r);
    }
}

}  // namespace plat
