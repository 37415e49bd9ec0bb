// Picture loading: cache file first, then the web; writes the cache after a good download.
#include "game/util/PictureLoader.h"

#include "platform/PlatformServices.h"

std::shared_ptr<bool> PictureLoader::load(plat::PlatformServices& services, const std::string& url,
                                          const std::optional<std::filesystem::path>& cacheFile, Done done) {
    auto alive = std::make_shared<bool>(true);
    if (cacheFile && services.storage && services.storage->exists(*cacheFile)) {
        if (auto bytes = services.storage->readFile(*cacheFile, MAX_BYTES)) {
            if (auto bitmap = eng::Bitmap::decode(*bytes)) {
                done(std::move(bitmap));
                return alive;
            }
        }
        // A broken cache file is fetched again below (and replaced once the download is good).
        services.storage->removeFile(*cacheFile);
    }
    if (!services.http || url.empty()) {
        done(std::nullopt);
        return alive;
    }
    plat::HttpRequest request;
    request.url = url;
    plat::PlatformServices* s = &services;
    std::weak_ptr<bool> token = alive;
    services.http->send(std::move(request),
                        [s, cacheFile, done = std::move(done), token](const plat::HttpResponse& answer) {
                            if (token.expired()) return;
                            if (!answer.ok || answer.body.size() > MAX_BYTES) return done(std::nullopt);
                            std::vector<std::uint8_t> bytes(answer.body.begin(), answer.body.end());
                            std::optional<eng::Bitmap> bitmap = eng::Bitmap::decode(bytes);
                            if (!bitmap) return done(std::nullopt);
                            // Cached as PNG, whatever the download's format was.
                            if (cacheFile && s->storage && !s->storage->exists(*cacheFile))
                                if (auto png = bitmap->encodePng()) s->storage->writeFile(*cacheFile, *png);
                            done(std::move(bitmap));
                        });
    return alive;
}
