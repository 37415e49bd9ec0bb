// A web client that records every request and answers it at the next poll, from `responder`. By default
// every request gets a 200 answer holding an empty "result" object.
#pragma once
#include <functional>
#include <vector>

#include "platform/Http.h"

namespace plat {

class FakeHttp : public Http {
public:
    FakeHttp();
    std::uint64_t send(HttpRequest request, Callback done) override;
    void poll() override;

    std::vector<HttpRequest> requests;  // every request sent, in order
    std::function<HttpResponse(const HttpRequest&)> responder;
    // While set, answers wait: poll() answers nothing until it is cleared.
    bool hold = false;
    std::size_t pending() const { return _waiting.size(); }

private:
    struct Waiting {
        HttpRequest request;
        Callback done;
    };
    std::vector<Waiting> _waiting;
    std::uint64_t _nextId = 1;
};

}  // namespace plat
