// Fake link opener.
#include "platform/fake/FakeUrlOpener.h"

#include "platform/UrlPolicy.h"

namespace plat {

bool FakeUrlOpener::open(const std::string& url) {
    urls.push_back(url);
    // A set answer skips the filter, but the link has been recorded either way.
    if (answer) return *answer;
    return UrlPolicy::resolve(url).has_value();
}

bool FakeUrlOpener::openFile(const std::filesystem::path& file) {
    files.push_back(file);
    // The file itself is not looked at: without a set answer, this is true even for a path that
    // does not exist.
    return answer.value_or(true);
}

}  // namespace plat
