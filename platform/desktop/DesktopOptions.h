// Settings of the desktop platform services, mostly from the command line.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plat {

struct DesktopOptions {
    // --headless: links, pictures and alerts are only recorded (alerts wait for Alerts::answer), and each
    // frame's poll of the web client waits for the requests under way, so a run on the simulated clock
    // sees the network answer at the same frame every time.
    bool headless = false;
    // --storage DIR: private storage, pictures and caches all go under DIR instead of the user's folders.
    std::optional<std::filesystem::path> storageDir;
    // --lang ko|en: overrides the system locale.
    std::optional<std::string> lang;
    // Runs a function later on the main thread (the app's main-thread queue). Required: every asynchronous
    // answer (advertising identifier, alert buttons) goes through it.
    std::function<void(std::function<void()>)> post;
    // --photo FILE: the picture the photo library hands over whenever the player browses it (headless runs
    // have no other photo library; windowed runs use the desktop's file chooser without it).
    std::optional<std::filesystem::path> photoPicture;
    // Height of the game's window in device pixels; the device-services extension reports it in dp.
    int screenHeightPx = 800;
    // Source of the device identity; a missing or empty file means the device has none.
    std::filesystem::path machineIdPath = "/etc/machine-id";
    // Names of SDL_GetPrefPath's folder.
    std::string organisation = "Plindo";
    std::string application = "Crumbelo";
};

}  // namespace plat
