// Web requests on the desktop: libcurl's multi interface, driven from poll() once per frame on the game's
// thread (no threads of ours). Only http and https, also for redirects; certificates are always checked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace plat {

struct DesktopHttpOptions {
    long connectTimeoutMs = 5000;      // to have a connection
    long totalTimeoutMs = 20000;       // for the whole transfer
    long lowSpeedBytesPerSecond = 16;  // slower than this...
    long lowSpeedSeconds = 8;          // ...for this long ends the transfer
    long maxRedirects = 3;
    std::size_t maxAnswerBytes = 2 * 1024 * 1024;
    // Each poll waits until every transfer under way has ended (each within the limits above). With the
    // simulated clock of a headless run the network then answers within the frame that polls it, the same
    // way on every run; a window's poll never waits.
    bool settleEachPoll = false;
};

class DesktopHttp : public Http {
public:
    explicit DesktopHttp(DesktopHttpOptions options = {});
    // Transfers still under way are dropped; their callbacks never run.
    ~DesktopHttp() override;
    DesktopHttp(const DesktopHttp&) = delete;
    DesktopHttp& operator=(const DesktopHttp&) = delete;

    std::uint64_t send(HttpRequest request, Callback done) override;
    void poll() override;

    std::size_t underWay() const { return _transfers.size() + _refused.size(); }
    const DesktopHttpOptions& options() const { return _options; }

private:
    struct Transfer;
    void perform();
    // Takes the transfers that ended off the multi handle, with their answers.
    void collect(std::vector<std::pair<Callback, HttpResponse>>& done);

    DesktopHttpOptions _options;
    void* _multi = nullptr;  // CURLM*
    std::uint64_t _nextId = 1;
    std::map<void*, std::unique_ptr<Transfer>> _transfers;    // by CURL* handle
    std::vector<std::pair<Callback, HttpResponse>> _refused;  // refused in send(), answered at the next poll
};

}  // namespace plat
