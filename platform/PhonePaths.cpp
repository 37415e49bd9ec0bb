// Phone path mapping: a fixed list of SD-card roots, then a component-by-component check.
#include "platform/PhonePaths.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <vector>

namespace plat {

namespace {
// Two independent checks live here. The mapping works on text alone: it refuses unwanted bytes,
// strips a known root and appends the remaining components one by one to the desktop folder,
// without asking the disk. The containment test does ask the disk, resolving both paths before
// comparing their components. The mapping never calls the containment test, so symlinks below the
// desktop folder count only for a caller that runs both.
constexpr std::array<std::string_view, 2> SDCARD_ROOTS = {"/sdcard", "/storage/emulated/0"};
}

std::optional<std::filesystem::path> PhonePaths::map(const std::string& phonePath,
                                                     const std::filesystem::path& sdcardRoot) {
    for (char c : phonePath) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\') return std::nullopt;
    }
    for (std::string_view root : SDCARD_ROOTS) {
        std::string_view p(phonePath);
        if (!p.starts_with(root)) continue;
        std::string_view rest = p.substr(root.size());
        if (!rest.empty() && rest.front() != '/') continue;  // "/sdcardX" is another root
        std::filesystem::path out = sdcardRoot;
        size_t pos = 0;
        // "/sdcard//a/./b.png" leaves "//a/./b.png": the empty and "." parts are skipped, giving
        // sdcardRoot/a/b.png. A bare "/sdcard" skips the loop and maps to the folder itself.
        while (pos < rest.size()) {
            size_t next = rest.find('/', pos);
            if (next == std::string_view::npos) next = rest.size();
            std::string_view part = rest.substr(pos, next - pos);
            pos = next + 1;
            if (part.empty() || part == ".") continue;
            if (part == "..") return std::nullopt;
            out /= std::string(part);
        }
        return out;
    }
    return std::nullopt;
}

bool PhonePaths::isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) return false;
    std::filesystem::path f = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec) return false;
    // weakly_canonical keeps a trailing separator as an empty last element; drop it for the comparison.
    auto trim = [](const std::filesystem::path& x) {
        std::vector<std::filesystem::path> parts;
        for (const auto& e : x)
            if (!e.empty()) parts.push_back(e);
        return parts;
    };
    auto pp = trim(p);
    auto fp = trim(f);
    // Besides excluding the folder itself, this keeps std::equal from reading past the end of pp.
    if (pp.size() <= fp.size()) return false;
    return std::equal(fp.begin(), fp.end(), pp.begin());
}

}  // namespace plat
