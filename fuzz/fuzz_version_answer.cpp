// The mapping of the service's version answer: any JSON text is either refused by the checks or taken
// without a throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/net/ConnectMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json answer = nlohmann::json::parse(data, data + size, nullptr, false);
    if (answer.is_discarded()) return 0;
    (void)ConnectMgr::checkVersionResult(answer);
    if (answer.is_object() && answer.contains("result")) {
        (void)ConnectMgr::checkVersionResult(answer["result"]);
        if (answer["result"].is_object() && answer["result"].contains("version"))
            (void)ConnectMgr::versionNumber(answer["result"]["version"]);
    }
    (void)ConnectMgr::versionNumber(answer);
    (void)ConnectMgr::urlEncode(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
