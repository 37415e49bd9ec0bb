// Loads a picture for the ads: from its cache file when that exists, otherwise from its address through the
// platform's web requests; a download is written to the cache file (when one is given and it does not
// exist yet). The picture is decoded by the engine; a failure of any step answers nullopt.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace plat {
struct PlatformServices;
}

class PictureLoader {
public:
    using Done = std::function<void(std::optional<eng::Bitmap>)>;
    // Pictures larger than this are refused (the service's pictures are a few hundred kB).
    static constexpr std::size_t MAX_BYTES = 4u << 20;

    // `done` runs later (from the web request's completion) or at once for a cache hit or a plain failure.
    // The token the caller keeps: dropping it makes a later completion do nothing.
    static std::shared_ptr<bool> load(plat::PlatformServices& services, const std::string& url,
                                      const std::optional<std::filesystem::path>& cacheFile, Done done);
};
