// Every text drawn into a text picture, in Korean (frame 0000) and English (frame 0001), in one table so
// wording is changed in one place.
#pragma once
#include <string>

namespace art {

struct TextPair {
    const char* key;  // the text picture's frame prefix ("mTxt0")
    const char* ko;
    const char* en;
};

// The pair for a prefix; throws std::out_of_range for an unknown one.
const TextPair& text(const std::string& key);

}  // namespace art
