// The rule that decides which picture names from the service become cache file names: a name it lets
// through lands as one file directly in its cache folder (the offers' private folder, the house ads'
// folder under the pictures root), named exactly after it, and its address encoding holds only safe bytes
// and decodes back to it. Any phone path at all maps inside the pictures root or to nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/manager/AdPlindoImage.h"
#include "game/manager/HouseAdMgr.h"
#include "game/util/AdPolicy.h"
#include "platform/PhonePaths.h"

namespace {

const std::filesystem::path PRIVATE = "/fuzz/private";
const std::filesystem::path PICTURES = "/fuzz/pictures";

bool under(const std::filesystem::path& p, const std::filesystem::path& root) {
    const std::filesystem::path n = p.lexically_normal();
    auto a = n.begin();
    for (auto b = root.begin(); b != root.end(); ++b, ++a)
        if (a == n.end() || *a != *b) return false;
    for (; a != n.end(); ++a)
        if (*a == "..") return false;
    return true;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);

    // Any phone path: inside the pictures root, or refused.
    if (const auto mapped = plat::PhonePaths::map(name, PICTURES); mapped && !under(*mapped, PICTURES))
        std::abort();

    if (AdPolicy::isPlainFileName(name)) {
        const std::string offer = std::string(AdPlindoImage::CACHE_PREFIX) + name;
        const std::filesystem::path file = PRIVATE / offer;
        if (file.parent_path() != PRIVATE || file.filename() != offer) std::abort();
        if (file.lexically_normal() != file) std::abort();

        const auto house = plat::PhonePaths::map(std::string(HouseAdMgr::CACHE_FOLDER) + name, PICTURES);
        if (!house || house->filename() != name) std::abort();
        if (house->parent_path() != PICTURES / "Android/data/com.plindo.housead/.img") std::abort();
    }

    // The address form: only unreserved bytes and %XX escapes, and it decodes to the name.
    const std::string encoded = AdPolicy::urlEncode(name);
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            decoded += c;
            continue;
        }
        if (c != '%' || i + 2 >= encoded.size() || hex(encoded[i + 1]) < 0 || hex(encoded[i + 2]) < 0)
            std::abort();
        decoded += static_cast<char>(hex(encoded[i + 1]) * 16 + hex(encoded[i + 2]));
        i += 2;
    }
    if (decoded != name) std::abort();
    return 0;
}
