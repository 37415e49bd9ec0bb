// Web requests to the maker's service and picture hosts. Requests never block: the platform polls its
// transfers once per frame and hands every completion to its callback on the game's thread, exactly once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // http or https only
    std::string body;            // POST only
    std::string contentType = "application/x-www-form-urlencoded";
};

struct HttpResponse {
    bool ok = false;    // a complete answer with a 2xx status arrived
    int status = 0;     // HTTP status, 0 when no answer arrived
    std::string body;   // the answer (empty on failure)
    std::string error;  // why it failed, for the log (empty on success)
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~Http() = default;
    // Starts a request; the callback runs later, from poll(), never from inside send().
    virtual std::uint64_t send(HttpRequest request, Callback done) = 0;
    // Drives every transfer and runs the callbacks of those that ended. Called once per frame.
    virtual void poll() = 0;
};

}  // namespace plat
