// Web requests through the browser's fetch (emscripten_fetch): asynchronous, answers handed to their
// callbacks from poll() on the game's thread. The same rules as the desktop client: http and https only,
// an answer larger than MAX_BYTES is refused, every request ends within TIMEOUT_MS.
#pragma once
#include <deque>
#include <map>

#include "platform/Http.h"

struct emscripten_fetch_t;

namespace plat {

class WebHttp : public Http {
public:
    static constexpr std::size_t MAX_BYTES = 2u << 20;
    static constexpr unsigned TIMEOUT_MS = 20000;
    ~WebHttp() override;
    std::uint64_t send(HttpRequest request, Callback done) override;
    void poll() override;

private:
    struct Transfer {
        HttpRequest request;
        Callback done;
        emscripten_fetch_t* fetch = nullptr;
    };
    static void onEnd(emscripten_fetch_t* fetch);
    void finish(std::uint64_t id, HttpResponse response);

    std::uint64_t _next = 1;
    std::map<std::uint64_t, Transfer> _running;
    std::deque<std::pair<Callback, HttpResponse>> _ended;
};

}  // namespace plat
