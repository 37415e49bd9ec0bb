// Maps the phone's absolute SD-card paths onto a desktop folder, refusing anything that could escape it.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace plat {

class PhonePaths {
public:
    // "/sdcard/a/b.png" (or "/storage/emulated/0/a/b.png") -> sdcardRoot / "a/b.png". nullopt for other
    // roots, relative paths, ".." components, backslashes and control characters.
    static std::optional<std::filesystem::path> map(const std::string& phonePath,
                                                    const std::filesystem::path& sdcardRoot);

    // True when `path` lies inside `folder` once both are made absolute and symlinks resolved (as far as
    // they exist). A path equal to the folder itself is not inside it.
    static bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder);
};

}  // namespace plat
