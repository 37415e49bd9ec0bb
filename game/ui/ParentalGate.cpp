// Parental gate: a keypad question, answered once per action; a wrong answer or the close button drops it.
#include "game/ui/ParentalGate.h"

#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureSource.h"
#include "engine/text/TextField.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/ClassicLayer.h"

namespace {
// Callers enter through guard(), which runs the action at once when the children's setting is off
// and otherwise hands it to the one registered gate. open() stores the action and picks a number,
// press() collects two digits, and close() runs the action only if they match. The layout is built
// when the gate first reaches the stage, its pictures are read at the first opening, and
// visibility doubles as the open state that press() and close() check.
ParentalGate* g_gate = nullptr;

const char* const EN_ONES[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
// Indexed by the tens digit; the first two entries are blank because the numbers asked start at
// 21.
const char* const EN_TENS[] = {"",      "",      "twenty",  "thirty", "forty",
                               "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const KO_DIGITS[] = {"", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"};

constexpr float PANEL_W = 420, PANEL_H = 560, KEY = 96, GAP = 12;

// Key i of the pad: digits 1..9 in three rows, 0 below the middle; stage units from the panel's top left.
eng::Point keyPlace(int digit) {
    // Digit 0 takes cell 10, the middle of the fourth row, at x = 54 + 108 = 162. The row number
    // needs the integer division before the cast: digit 7 is cell 6, so row 2, column 0.
    const int i = digit == 0 ? 10 : digit - 1;
    const float x = (PANEL_W - 3 * KEY - 2 * GAP) / 2 + static_cast<float>(i % 3) * (KEY + GAP);
    const float y = 170 + static_cast<float>(i / 3) * (KEY + GAP) * 0.85f;
    return {x, y};
}
}  // namespace

ParentalGate::ParentalGate() {
    setName("ParentalGate");
    setVisible(false);
    g_gate = this;
}

ParentalGate::~ParentalGate() {
    // Clears the pointer only if it is still this gate's, so destroying an older gate leaves a
    // newer one registered.
    if (g_gate == this) g_gate = nullptr;
}

ParentalGate* ParentalGate::instance() {
    return g_gate;
}

// 47 gives "forty-seven" or "사십칠", and 30 gives "thirty" or "삼십" with nothing after the tens. n
// has to stay below 100, as the tens digit indexes tables of ten entries, and English needs at
// least 20.
std::string ParentalGate::words(int n, bool korean) {
    const int tens = n / 10, ones = n % 10;
    if (korean) return std::string(tens > 1 ? KO_DIGITS[tens] : "") + "십" + KO_DIGITS[ones];
    std::string w = EN_TENS[tens];
    if (ones) w += std::string("-") + EN_ONES[ones];
    return w;
}

void ParentalGate::guard(const std::string& what, std::function<void()> action) {
    if (!Main::FAMILIES) {
        action();
        return;
    }
    if (!g_gate) {
        GameLog::log("gate", {{"what", what}, {"passed", false}});
        return;  // no gate to ask: nothing leaves the game
    }
    g_gate->open(what, std::move(action));
}

void ParentalGate::onAddedToStage() {
    // Being added to the stage again must not build a second set of children.
    if (_built) return;
    _built = true;
    build();
}

void ParentalGate::build() {
    // The classic layer's pixels: the stage's rectangle of the window.
    const float W = ClassicLayer::width(), H = ClassicLayer::height();
    // The smaller ratio lets the whole panel fit: 720 x 1600 pixels give a scale of 1.5 and a
    // panel of 630 x 840 at (45, 380).
    const float scale = std::min(W / 480.f, H / 800.f);
    auto* veil = addChild(std::make_unique<eng::Quad>(W, H, 0x000000));
    veil->setAlpha(0.6f);
    veil->setName("veil");
    // Finds the veil by its name, so it can run only after the veil has been added and named.
    coverWindow();
    auto* panel = addChild(std::make_unique<eng::Container>());
    panel->setName("panel");
    panel->setScale(scale);
    panel->setPosition((W - PANEL_W * scale) / 2, (H - PANEL_H * scale) / 2);
    // Rounded pictures drawn for the gate (the panel with its title band, the keys, the close key) are
    // read the first time it opens: most runs never ask a grown-up.
    auto* bg = panel->addChild(std::make_unique<eng::Image>());
    // loadPictures() looks up this name, the keys' names and "gateClose" without a null check, so
    // a renamed child must be renamed there too.
    bg->setName("bg");
    bg->setSize(PANEL_W, PANEL_H);
    _title =
        panel->addChild(std::make_unique<eng::TextField>(PANEL_W - 80, 56, "", "GodoB", 22, 0xFFFFFF, true));
    _title->setPosition(20, 0);
    _title->setVAlign(eng::VAlign::Center);
    _question =
        panel->addChild(std::make_unique<eng::TextField>(PANEL_W - 40, 64, "", "GodoB", 26, 0x5A3A22, true));
    _question->setName("question");
    _question->setPosition(20, 62);
    _question->setHAlign(eng::HAlign::Center);
    _question->setVAlign(eng::VAlign::Center);
    _answer =
        panel->addChild(std::make_unique<eng::TextField>(PANEL_W - 40, 40, "", "GodoB", 30, 0xFF7A59, true));
    _answer->setName("answer");
    _answer->setPosition(20, 124);
    _answer->setHAlign(eng::HAlign::Center);
    for (eng::TextField* t : {_title, _question, _answer}) {
        t->setTouchable(false);
        t->setResolution(scale);
    }
    for (int d = 0; d <= 9; ++d) {
        const eng::Point p = keyPlace(d);
        auto* key = panel->addChild(std::make_unique<eng::Image>());
        key->setSize(KEY, KEY * 0.75f);
        key->setName("key" + std::to_string(d));
        key->setPosition(p.x, p.y);
        // Counts on release. The key and its digit are captured by value, since both are locals of
        // this loop.
        key->setHandler(eng::TouchEvent::TOUCH, [this, key, d](eng::Event& e) {
            auto* te = dynamic_cast<eng::TouchEvent*>(&e);
            if (te && te->getTouch(key, eng::TouchPhase::Ended)) press(d);
        });
        auto* label = panel->addChild(std::make_unique<eng::TextField>(KEY, KEY * 0.75f, std::to_string(d),
                                                                       "GodoB", 34, 0x5A3A22, true));
        label->setPosition(p.x, p.y);
        label->setHAlign(eng::HAlign::Center);
        label->setVAlign(eng::VAlign::Center);
        label->setTouchable(false);
        label->setResolution(scale);
    }
    auto* closeKey = panel->addChild(std::make_unique<eng::Image>());
    closeKey->setSize(56, 56);
    closeKey->setName("gateClose");
    closeKey->setPosition(PANEL_W - 56, 0);
    closeKey->setHandler(eng::TouchEvent::TOUCH, [this, closeKey](eng::Event& e) {
        auto* te = dynamic_cast<eng::TouchEvent*>(&e);
        if (te && te->getTouch(closeKey, eng::TouchPhase::Ended)) close(false);
    });
    auto* x = panel->addChild(std::make_unique<eng::TextField>(56, 56, "X", "GodoB", 30, 0xFFFFFF, true));
    x->setPosition(PANEL_W - 56, 0);
    x->setHAlign(eng::HAlign::Center);
    x->setVAlign(eng::VAlign::Center);
    x->setTouchable(false);
}

void ParentalGate::coverWindow() {
    // The whole window as it is now, the letterbox bars too (they still take no touches of their own).
    auto* veil = static_cast<eng::Quad*>(find("veil"));
    const eng::Rect window = ClassicLayer::window();
    veil->setPosition(window.x, window.y);
    veil->setSize(window.width, window.height);
}

void ParentalGate::loadPictures() {
    // A filled list means the textures are already set. The sources stay in it because the images
    // hold only raw texture pointers.
    if (!_pictures.empty()) return;
    auto picture = [this](const char* name) {
        _pictures.push_back(Assets::makeTexture(name));
        return _pictures.back()->fullTexture();
    };
    auto* panel = static_cast<eng::Container*>(find("panel"));
    static_cast<eng::Image*>(panel->find("bg"))->setTexture(picture("GatePanel"));
    // One texture serves all ten keys.
    const eng::Texture* key = picture("GateKey");
    for (int d = 0; d <= 9; ++d)
        static_cast<eng::Image*>(panel->find("key" + std::to_string(d)))->setTexture(key);
    static_cast<eng::Image*>(panel->find("gateClose"))->setTexture(picture("GateClose"));
}

void ParentalGate::open(const std::string& what, std::function<void()> action) {
    // Before the gate has been on a stage there are no text fields to fill, so the request ends
    // here and its action is not kept.
    if (!_built) return;
    loadPictures();
    // Repeated at each opening because the window may have changed size since the last one.
    coverWindow();
    _what = what;
    // Replaces an action still waiting from an earlier opening; the digits and the number start
    // afresh with it.
    _action = std::move(action);
    _typed.clear();
    // 21 plus 0 to 78 gives 21 to 99: always two digits, which press() relies on.
    _number = 21 + eng::Random::shared().nextInt(79);
    const bool ko = Main::LANG == "ko";
    _title->setText(ko ? "어른만 눌러 주세요" : "For grown-ups");
    _question->setText(std::string(ko ? "숫자로 입력하세요: " : "Type the number: ") + words(_number, ko));
    _answer->setText("_ _");
    setVisible(true);
    SoundMgr::getInstance().playCSound(SoundMgr::C_POP_OPEN);
    GameLog::log("gate", {{"what", what}, {"open", true}});
    GameLog::coverExpect(GameLog::Cover::GATE, "tap", {ClassicLayer::centreOf(*find("gateClose"))},
                         "gateClose");
}

void ParentalGate::press(int digit) {
    if (!visible()) return;
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    // For 47, the first key shows "4 _" and the second makes "47", which is compared as text and
    // closes the gate either way. A wrong pair gets no second try; the player has to start the
    // action again.
    _typed += static_cast<char>('0' + digit);
    _answer->setText(_typed.size() == 1 ? _typed + " _" : _typed);
    if (_typed.size() < 2) return;
    close(_typed == std::to_string(_number));
}

void ParentalGate::close(bool passed) {
    // A second call finds the gate hidden and does nothing, so an action runs at most once per
    // opening.
    if (!visible()) return;
    setVisible(false);
    // Moved out before it runs, so an action that calls guard() again can store a new one without
    // overwriting the function being executed. A moved-from std::function has no specified
    // content, hence the explicit null.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    GameLog::log("gate", {{"what", _what}, {"passed", passed}});
    GameLog::uncover(GameLog::Cover::GATE);
    // Runs last, after the gate is hidden, logged and uncovered, so a gate opened anew by the
    // action is not undone by those steps.
    if (passed && action) action();
}
