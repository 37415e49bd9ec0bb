// Desktop links: SDL_OpenURL after the UrlPolicy filter; headless runs only record what would open.
#pragma once
#include <vector>

#include "platform/UrlOpener.h"

namespace plat {

class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(bool headless) : _headless(headless) {}

    bool open(const std::string& url) override;
    bool openFile(const std::filesystem::path& file) override;

    // Addresses handed to the system (or, headless, that would have been), after the filter.
    const std::vector<std::string>& opened() const { return _opened; }

    // "file://" address of an absolute path, with every byte outside the unreserved set percent-encoded.
    static std::string fileUrl(const std::filesystem::path& absolutePath);

private:
    bool launch(const std::string& address);

    bool _headless;
    std::vector<std::string> _opened;
};

}  // namespace plat
