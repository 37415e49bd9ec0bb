// Fake web requests.
#include "platform/fake/FakeHttp.h"

namespace plat {

std::uint64_t FakeHttp::send(HttpRequest request, Callback done) {
    requests.push_back(request);
    _pending.emplace_back(std::move(request), std::move(done));
    return _next++;
}

void FakeHttp::poll() {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [request, done] : pending) {
        HttpResponse response;
        if (auto it = answers.find(request.url); it != answers.end())
            response = it->second;
        else
            response.error = "connection refused";
        if (done) done(response);
    }
}

void FakeHttp::answer(const std::string& url, std::string body) {
    HttpResponse r;
    r.ok = true;
    r.status = 200;
    r.body = std::move(body);
    answers[url] = std::move(r);
}

int FakeHttp::count(const std::string& prefix) const {
    int n = 0;
    for (const HttpRequest& r : requests) n += r.url.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace plat
