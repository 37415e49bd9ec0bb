// Checks on what clients send: text is valid UTF-8 and short, names are plain file names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace svc {

bool isValidUtf8(std::string_view text);

// A picture's file name: letters, digits, '.', '_' and '-', not starting with '.', at most 128 bytes and
// ending in a picture extension. No folders, so no way out of the pictures folder.
bool isPlainPictureName(std::string_view name);

// A game code as in "M0099": letters, digits, '_' and '-', 1 to 32 bytes.
bool isGameCode(std::string_view code);

// Printable ASCII with everything else escaped, cut to max bytes: safe for one log line.
std::string forLog(std::string_view text, std::size_t max = 200);

// HTML-escaped text for the home page.
std::string escapeHtml(std::string_view text);

}  // namespace svc
