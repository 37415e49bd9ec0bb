// Exit popup: its two layouts, the icons with their retries, the toggle of the back key.
#include "game/ui/PopExit.h"

#include <stdexcept>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextureSource.h"
#include "engine/text/TextField.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/ClassicLayer.h"
#include "game/ui/ParentalGate.h"
#include "game/util/AdPolicy.h"
#include "game/util/PictureLoader.h"
#include "game/util/PlindoUtil.h"
#include "platform/PlatformServices.h"

namespace {
// Not an owner: the constructor sets it and the destructor clears it, so it stays valid while
// ownership moves from g_detached to the display tree.
PopExit* g_instance = nullptr;
std::unique_ptr<PopExit> g_detached;  // made on first use before Main places it
nlohmann::json g_pendingIcons;        // icons given before the popup was built
}  // namespace

PopExit::PopExit() {
    // Throwing before the assignment leaves g_instance on the first popup; the destructor does not
    // run for an object whose constructor threw.
    if (g_instance) throw std::logic_error("인스턴스 생성 오류");
    g_instance = this;
    setName("PopExit");
    setVisible(false);
}

PopExit::~PopExit() {
    // Members are destroyed before the base class, so without this the child images would outlive
    // the textures held by _pictures and _slots.
    removeChildren();  // before the pictures they show
    if (g_instance == this) g_instance = nullptr;
}

PopExit& PopExit::getInstance() {
    // The constructor fills g_instance itself, which is why the next line can dereference it at
    // once.
    if (!g_instance) g_detached = std::make_unique<PopExit>();
    return *g_instance;
}

std::unique_ptr<PopExit> PopExit::take() {
    getInstance();
    // Only ownership moves: g_instance still points at the popup, so getInstance() returns the
    // same object afterwards.
    return std::move(g_detached);  // empty when the popup is on a layer already
}

const eng::Texture* PopExit::picture(const std::string& name) {
    // Decoded when the popup is first drawn: the back key opens it seldom, and start-up needs none of it.
    _pictures.push_back(Assets::makeTextureOnDemand(name));
    // The popup keeps the source and callers get a bare pointer; it survives growth of the vector
    // because only the unique_ptrs move.
    return _pictures.back()->fullTexture();
}

void PopExit::onAddedToStage() {
    // Being added to the stage again must not build a second set of children.
    if (_built) return;
    _built = true;
    build();
    // Must follow build(), since loadIcon() works on the slots made there. The exchange empties
    // the pending list, so it is applied once.
    if (!g_pendingIcons.is_null()) loadIcon(std::exchange(g_pendingIcons, nlohmann::json()));
}

void PopExit::build() {
    auto* veil = addChild(std::make_unique<eng::Quad>(3000, 2000, 0x000000));
    veil->setName("backdrop");
    veil->setPosition(-1500, -1000);
    veil->setAlpha(0.7f);
    // Both panels are made up front and hidden; init() shows the one that fits the window's shape
    // on each opening.
    for (eng::Image** bg : {&_bgPortrait, &_bgLandscape}) {
        const bool portrait = bg == &_bgPortrait;
        *bg = addChild(std::make_unique<eng::Image>(picture(portrait ? "exitBg0005" : "exitBg0006")));
        (*bg)->setName(portrait ? "exitBg5" : "exitBg6");
        (*bg)->setPosition(-(*bg)->textureWidth() / 2, -(*bg)->textureHeight() / 2);
        (*bg)->setVisible(false);
    }
    auto button = [this](const std::string& name, const std::string& asset) {
        auto* b = addChild(std::make_unique<eng::Button>(picture(asset)));
        b->setName(name);
        // With the pivot in the middle, the positions set in init() are the button's centre.
        b->setPivot(b->width() / 2, b->height() / 2);
        b->setVisible(false);
        b->setTouchable(false);
        return b;
    };
    _ok = button("exitOk", "exitOk0001");
    _okEn = button("exitOkEn", "exitOk0002");
    _cancel = button("exitCancel", "exitCancel0001");
    _cancelEn = button("exitCancelEn", "exitCancel0002");
    _question = addChild(std::make_unique<eng::TextField>(400, 60, "", "GodoB", 28, 0x5A3A22, true));
    _question->setName("question");
    _question->setHAlign(eng::HAlign::Center);
    _question->setVAlign(eng::VAlign::Center);
    _question->setTouchable(false);
    for (int i = 0; i < MAX_ICONS; ++i) {
        // Held by pointer so that a Slot keeps its address while the vector changes; the touch
        // handler and the picture callback store that address.
        auto slot = std::make_unique<Slot>();
        slot->view = addChild(std::make_unique<eng::Container>());
        slot->view->setName("icon" + std::to_string(i));
        slot->view->setScale(0.9f);
        slot->view->setVisible(false);
        _slots.push_back(std::move(slot));
    }
}

void PopExit::loadIcon(const nlohmann::json& list) {
    if (!list.is_array()) return;  // a missing list leaves the empty slots in place
    if (!_built) {
        // A later list given before the build replaces this one; they are not merged.
        g_pendingIcons = list;
        return;
    }
    const size_t n = std::min<size_t>(list.size(), MAX_ICONS);
    // The slots shrink to the list: three records leave slots 0 to 2. They are never added back,
    // so a longer list later fills only those left. The view goes first, because the Slot owns the
    // texture its image shows.
    while (_slots.size() > n) {
        removeChild(_slots.back()->view);
        _slots.pop_back();
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = *_slots[i];
        const nlohmann::json& r = list[i];
        // A record that is no object, or a field that is missing or not a string, gives an empty
        // string, so a malformed record still keeps its slot.
        auto field = [&r](const char* key) {
            return r.is_object() && r.contains(key) && r[key].is_string() ? r[key].get<std::string>() : "";
        };
        slot.thumbnail = field("thumbnail");
        slot.code = field("code");
        slot.url = field("url");
        slot.retries = 0;
        Slot* s = &slot;
        slot.view->setHandler(eng::TouchEvent::TOUCH, [this, s](eng::Event& e) {
            auto* te = dynamic_cast<eng::TouchEvent*>(&e);
            if (te && te->getTouch(s->view, eng::TouchPhase::Ended)) onIcon(*s);
        });
        loadSlot(slot);
    }
}

void PopExit::loadSlot(Slot& slot) {
    Main* main = _main ? _main : Main::instance();
    if (!main) return;
    // Icons come only from the web host itself, by an absolute path on it.
    std::optional<std::string> url = AdPolicy::onHost(ConnectMgr::getInstance().baseUrl(), slot.thumbnail);
    if (!url) return;
    Slot* s = &slot;
    slot.loading =
        PictureLoader::load(main->services(), *url, std::nullopt, [this, s](std::optional<eng::Bitmap> b) {
            if (!b) {
                if (s->retries++ < MAX_RETRIES)
                    loadSlot(*s);  // the same address again, five more times at most
                return;
            }
            // The old image leaves the tree before the next line replaces, and thereby frees, the
            // source of its texture.
            if (s->picture) s->view->removeChild(s->picture);
            s->source = eng::Graphics::createTexture(*b, false);
            s->picture = s->view->addChild(std::make_unique<eng::Image>(s->source->fullTexture()));
            s->picture->setSmoothing(true);
        });
}

void PopExit::init() {
    if (visible()) {
        close();
        return;
    }
    // Until build() has run, the panels, buttons and question are null.
    if (!_built) return;
    // The classic layer's own size: in a letterboxed window it covers only the stage's rectangle.
    const float W = ClassicLayer::width(), H = ClassicLayer::height();
    // A square window counts as landscape.
    const bool portrait = W < H;
    const bool ko = Main::LANG == "ko";
    _bgPortrait->setVisible(portrait);
    _bgLandscape->setVisible(!portrait);
    // Looked up by name because _ok and _cancel are reassigned here: after an opening in English
    // they point at the English pair, and the members could no longer give the Korean one.
    _ok = ko ? static_cast<eng::Button*>(find("exitOk")) : static_cast<eng::Button*>(find("exitOkEn"));
    _cancel =
        ko ? static_cast<eng::Button*>(find("exitCancel")) : static_cast<eng::Button*>(find("exitCancelEn"));
    // Hides the pair of the previous opening too, in case the language has changed since.
    for (const char* n : {"exitOk", "exitOkEn", "exitCancel", "exitCancelEn"}) find(n)->setVisible(false);
    _ok->setPosition(portrait ? -150.f : -320.f, portrait ? 280.f : 0.f);
    _cancel->setPosition(portrait ? 150.f : 320.f, portrait ? 280.f : 0.f);
    // The shorter side counts as 480 units: 720x1280 and 1280x720 both give 1.5. Set before the
    // veil and the text resolution, which read this scale.
    setScale((portrait ? W : H) / 480.f);
    // The veil covers the whole window at any shape, the letterbox bars too.
    const eng::Rect veil = ClassicLayer::veilCovering(*this, {-1500, -1000, 3000, 2000}, scaleX(), scaleY());
    auto* backdrop = static_cast<eng::Quad*>(find("backdrop"));
    backdrop->setPosition(veil.x, veil.y);
    backdrop->setSize(veil.width, veil.height);
    _question->setText(ko ? "게임을 종료할까요?" : "Do you want to quit?");
    _question->setPosition(-200, portrait ? 160.f : -30.f);
    _question->setResolution(scaleX());
    // A children's app shows one placement at a time: the banner, without the icons.
    AdMgr::getInstance().showMediumAd(
        true, portrait ? plat::AdPosition::MIDDLE_CENTER : plat::AdPosition::TOP_CENTER, portrait ? 0 : 5);
    // Shuffles pointers only, so _slots keeps matching the record order that loadIcon() relies on.
    std::vector<Slot*> order;
    for (auto& s : _slots) order.push_back(s.get());
    PlindoUtil::shuffle(order);
    _shown.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        // With fewer than four slots all of them are shown; with FAMILIES set none is. A slot
        // whose picture has not arrived still takes a place.
        const bool show = i < SHOWN_ICONS && !Main::FAMILIES;
        order[i]->view->setVisible(show);
        order[i]->view->setTouchable(show);
        if (!show) continue;
        const float f = static_cast<float>(i);
        // Icons stand 106 units apart: in portrait x is -204, -98, 8 and 114.
        order[i]->view->setPosition(portrait ? -204 + f * 106 : -203 + f * 106, portrait ? -313.f : 143.f);
        _shown.push_back(order[i]);
    }
    if (_main) _main->touchableGame(false);
    for (eng::Button* b : {_ok, _cancel}) {
        b->setVisible(true);
        b->setTouchable(true);
    }
    // Set on each opening, as close() clears the handlers of the pair in use.
    _ok->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) { exitFunc(); });
    _cancel->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) {
        SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
        close();
    });
    setVisible(true);
    SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);
    GameLog::log("popup", {{"type", "exit"}, {"open", true}, {"icons", _shown.size()}});
    // Comes last because it reports the buttons' centres, which depend on the positions and scale
    // set above.
    expectButtons();
}

void PopExit::expectButtons() {
    // Staying is the usual answer; quitting ends the run.
    GameLog::coverExpect(GameLog::Cover::EXIT, "tap", {ClassicLayer::centreOf(*_cancel)}, "exitCancel");
    GameLog::coverExpect(GameLog::Cover::EXIT, "tap", {ClassicLayer::centreOf(*_ok)}, "exitOk");
}

void PopExit::close() {
    // Makes a repeated close harmless. Past this point init() has run, so _ok and _cancel are the
    // pair on screen.
    if (!visible()) return;
    for (eng::Button* b : {_ok, _cancel}) {
        b->clearHandler(eng::Event::TRIGGERED);
        b->setTouchable(false);
    }
    AdMgr::getInstance().showMediumAd(false);
    if (_main) _main->touchableGame(true);
    setVisible(false);
    GameLog::log("popup", {{"type", "exit"}, {"open", false}});
    GameLog::uncover(GameLog::Cover::EXIT);
}

void PopExit::onIcon(const Slot& slot) {
    if (!visible()) return;
    // Copied so that the callback does not depend on the slot, whose strings loadIcon() may
    // overwrite or whose object it may drop.
    const std::string code = slot.code, url = slot.url;
    // Both the click log and the link sit inside the callback, so neither happens unless the gate
    // runs it.
    ParentalGate::guard("icon", [code, url] {
        ConnectMgr::getInstance().houseClickLog("icon", code);
        ConnectMgr::getInstance().openLink(url);
    });
}

// Also called by PopMsg for "conn_err2" while this popup is closed, so it must not rely on init()
// having run. Without a Main or a lifecycle service it only logs.
void PopExit::exitFunc() {
    GameLog::log("quit", {});
    Main* main = _main ? _main : Main::instance();
    if (main && main->services().lifecycle) main->services().lifecycle->quit();
}

void PopExit::resetForTests() {
    g_pendingIcons = nlohmann::json();
    // Destroys a popup that was never taken; its destructor clears g_instance, so the next
    // getInstance() makes a new one. A popup already handed over is left to its owner.
    if (g_detached) g_detached.reset();
}
