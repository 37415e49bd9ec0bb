// The table of texts of the text pictures.
#include "tools/artgen/Texts.h"

#include <stdexcept>

namespace art {

namespace {
// Rows may stand in any order, but a repeated key would hide the later row, since text() stops at
// the first match.
const TextPair TEXTS[] = {
    {"title", "크럼벨로", "Crumbelo"},
    {"titleSub", "돈가스 요리사", "Cutlet Chef"},
    {"mTxt0", "샐러드 돈가스", "Salad Cutlet"},
    {"mTxt1", "카레 돈가스", "Curry Cutlet"},
    {"mTxt2", "타르타르 돈가스", "Tartar Cutlet"},
    {"guideTxt", "어떤 요리를\n만들어 볼까요?", "What shall we\ncook today?"},
    {"ok", "OK", "OK"},
    {"back", "뒤로", "BACK"},
    {"talkBox", "냠냠, 맛있겠다!", "Yum! Looks tasty!"},
    {"eatTxt", "돈가스를 톡톡 눌러 먹어요!", "Tap the cutlet to eat it!"},
};
}  // namespace

// Compares string contents row by row; the returned reference points into the static table, so
// callers need no copy.
const TextPair& text(const std::string& key) {
    for (const TextPair& t : TEXTS)
        if (key == t.key) return t;
    throw std::out_of_range("artgen: no text for \"" + key + "\"");
}

}  // namespace art
