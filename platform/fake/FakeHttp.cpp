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
    std::vector<Waiting> now;
    now.swap(_waiting);
    for (Waiting& w : now) {
        auto fixed = _answers.find(w.request.url);
        HttpResponse r = fixed != _answers.end() ? fixed->second
                         : responder             ? responder(w.request)
                                                 : HttpResponse{};
        if (w.done) w.done(r);
    }
}

void FakeHttp::answer(const std::string& url, std::string body) {
    HttpResponse r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    _answers[url] = std::move(r);
}

int FakeHttp::count(const std::string& prefix) const {
    int n = 0;
    for (const HttpRequest& r : requests) n += r.url.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace plat
