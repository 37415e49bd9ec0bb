// Web requests for tests: answers by address from a table the test fills (unknown addresses fail as a
// lost connection), records every request, and completes them in poll() as the real client does.
#pragma once
#include <map>
#include <vector>

#include "platform/Http.h"

namespace plat {

class FakeHttp : public Http {
public:
    std::uint64_t send(HttpRequest request, Callback done) override;
    void poll() override;

    // Answers with a 200 and `body` for this exact address.
    void answer(const std::string& url, std::string body);
    std::map<std::string, HttpResponse> answers;
    std::vector<HttpRequest> requests;
    // Requests whose address starts with this prefix.
    int count(const std::string& prefix) const;

private:
    std::vector<std::pair<HttpRequest, Callback>> _pending;
    std::uint64_t _next = 1;
};

}  // namespace plat
