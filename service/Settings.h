// The version check's answer: the settings file of the data folder laid over defaults that make the game
// fully playable (house ads, exit icons, two reward offers, banner position, weights), field by field.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace svc {

// The answer when there is no settings file. baseUrl ("http://host:port") prefixes the house-ad
// picture path; the exit icons' paths are relative to the web host.
nlohmann::json defaultSettings(const std::string& baseUrl);

// Every field of the answer: the file's value where it is present and of the right form, otherwise the
// default. A missing file gives the defaults; an unreadable or broken one too, with a warning.
nlohmann::json loadSettings(const std::filesystem::path& file, const std::string& baseUrl,
                            std::vector<std::string>* warnings);

// The picture files the defaults refer to (for the build's check that artgen drew them all).
std::vector<std::string> defaultPictureNames();

}  // namespace svc
