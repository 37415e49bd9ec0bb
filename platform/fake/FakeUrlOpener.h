// A link opener that records what it is asked; by default it answers like the real filter (UrlPolicy).
#pragma once
#include <optional>
#include <vector>

#include "platform/UrlOpener.h"

namespace plat {

class FakeUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
    bool openFile(const std::filesystem::path& file) override;

    std::vector<std::string> urls;             // every open() asked, as given
    std::vector<std::filesystem::path> files;  // every openFile() asked
    std::optional<bool> answer;                // when set, the answer of every call
};

}  // namespace plat
