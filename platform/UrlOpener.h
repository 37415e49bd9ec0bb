// Opens web and store links in the system browser, and a saved picture in the system viewer.
#pragma once
#include <filesystem>
#include <string>

namespace plat {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Only http, https and "market://details?id=..." links (see UrlPolicy); false for anything refused or
    // when the system could not open it.
    virtual bool open(const std::string& url) = 0;
    // Opens an existing local file in the system's viewer; false when it is not a regular file or could not
    // be opened. Callers check that the file is one they may show.
    virtual bool openFile(const std::filesystem::path& file) = 0;
};

}  // namespace plat
