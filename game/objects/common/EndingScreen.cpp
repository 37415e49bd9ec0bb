// The ending: the cook eats the dish, the child draws on the picture, saves it and plays again.
#include "game/objects/common/EndingScreen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/app/Random.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTextureImage.h"
#include "engine/render/BitmapOps.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureSource.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/SoundMgr.h"
#include "game/native/ContactMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/CMeatObj.h"
#include "game/objects/FMeatObj.h"
#include "game/objects/MeatObj.h"
#include "game/objects/YoppaObj.h"
#include "game/objects/common/ColorObj.h"
#include "game/objects/common/DrawTest.h"
#include "game/screens/InGame.h"
#include "game/ui/ParentalGate.h"
#include "game/util/PlindoUtil.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"

namespace {

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

bool korean() {
    return Main::LANG == "ko";
}

plat::PlatformServices* services() {
    Main* main = Main::instance();
    return main ? &main->services() : nullptr;
}

}  // namespace

EndingScreen::EndingScreen(InGame* inGame, YoppaObj* yoppa, MeatObj* meat, CMeatObj* cMeat, FMeatObj* fMeat)
    : _inGame(inGame), _yoppa(yoppa), _meat(meat), _cMeat(cMeat), _fMeat(fMeat) {
    setName("EndingScreen");
    setVisible(false);
}

EndingScreen::~EndingScreen() {
    // The kitchen (our parent) is going too: its background picture is not touched here, and nothing
    // draws it again.
    if (_layerClear) juggler().cancel(_layerClear);
}

void EndingScreen::onAddedToStage() {
    build();
}

void EndingScreen::build() {
    if (_built) return;
    _built = true;
    eng::TextureAtlas& commons = Assets::getCommons();
    const std::string lang = korean() ? "0000" : "0001";

    talkBox = addChild(std::make_unique<eng::Image>(commons.texture("talkBox" + lang)));
    talkBox->setName("talkBox");
    talkBox->setPivot(talkBox->textureWidth() / 2, talkBox->textureHeight());
    talkBox->setPosition(240, 110);
    talkBox->setTouchable(false);
    talkBox->setVisible(false);

    eatTxt = addChild(std::make_unique<eng::Image>(commons.texture("eatTxt" + lang)));
    eatTxt->setName("eatTxt");
    eatTxt->setPosition(80, 380);
    eatTxt->setTouchable(false);
    eatTxt->setVisible(false);

    _layer = std::make_unique<eng::RenderTexture>(480, 800);
    drawLayer = addChild(std::make_unique<eng::RenderTextureImage>(_layer.get()));
    drawLayer->setName("drawLayer");
    drawLayer->setTouchable(false);

    // Each finished stroke or sticker offers the drawing choices again.
    _draw = addChild(std::make_unique<DrawTest>([this] {
        if (_decorating && !_palette->visible()) expectChoices();
    }));

    replayBtn = addButton("replayBtn", "replayBtn" + lang, "", 1, 620, &EndingScreen::onReplay);
    decoBtn = addButton("decoBtn", "decoBtn" + lang, "", 97, 620, &EndingScreen::onDeco);
    loadBgBtn = addButton("loadBgBtn", "bgBtn" + lang, "", 193, 620, &EndingScreen::onLoadBg);
    mailBtn = addButton("mailBtn", "mailBtn" + lang, "", 289, 620, &EndingScreen::onMail);
    photoBtn = addButton("photoBtn", "photoBtn" + lang, "", 385, 620, &EndingScreen::onPhoto);
    penBtn = addButton("penBtn", "penBtn0000", "penBtn0001", 5, 640, &EndingScreen::onPen);
    drawBtn = addButton("drawBtn", "drawBtn0000", "drawBtn0001", 80, 640, &EndingScreen::onDraw);
    stickerBtn =
        addButton("stickerBtn", "stickerBtn0000", "stickerBtn0001", 155, 640, &EndingScreen::onSticker);
    eraserBtn = addButton("eraserBtn", "eraserBtn0000", "eraserBtn0001", 230, 640, &EndingScreen::onEraser);
    eraseAllBtn =
        addButton("eraseAllBtn", "eraseAllBtn0000", "eraseAllBtn0001", 305, 640, &EndingScreen::onEraseAll);

    _palette = addChild(std::make_unique<ColorObj>(this));

    white = addChild(std::make_unique<eng::Quad>(480.f, 800.f, 0xFFFFFF));
    white->setName("white");
    white->setTouchable(false);
    white->setAlpha(0);
}

eng::Button* EndingScreen::addButton(const std::string& name, const std::string& up, const std::string& down,
                                     float x, float y, void (EndingScreen::*onPress)()) {
    eng::TextureAtlas& commons = Assets::getCommons();
    auto button =
        std::make_unique<eng::Button>(commons.texture(up), down.empty() ? nullptr : commons.texture(down));
    button->setName(name);
    button->setPosition(x, y);
    button->setTouchable(false);
    button->setHandler(eng::Event::TRIGGERED, [this, onPress, name](eng::Event&) {
        // The open palette lies above every button: a finger that pressed one before it opened does
        // nothing when it lifts.
        if (!visible() || _palette->visible()) return;
        GameLog::log("ending_button", {{"name", name}});
        (this->*onPress)();
    });
    return addChild(std::move(button));
}

void EndingScreen::setButtonsTouchable(bool on) {
    for (eng::Button* b : {replayBtn, decoBtn, loadBgBtn, mailBtn, photoBtn, penBtn, drawBtn, stickerBtn,
                           eraserBtn, eraseAllBtn})
        b->setTouchable(on);
}

void EndingScreen::showMainButtons(bool on) {
    for (eng::Button* b : {decoBtn, loadBgBtn, mailBtn, photoBtn}) b->setVisible(on);
    for (eng::Button* b : {penBtn, drawBtn, stickerBtn, eraserBtn, eraseAllBtn}) b->setVisible(!on);
    replayBtn->setVisible(true);
    replayBtn->setX(on ? 1.f : 385.f);
}

void EndingScreen::init(int kind) {
    build();
    ++_session;
    setVisible(true);
    _kind = (kind >= 0 && kind <= 2) ? kind : 0;
    _decorating = false;
    plate()->rendering();
    clearLayer();
    _draw->prepare();  // the canvas, made under the entrance's flash rather than at the decorate tap
    // And the target a saved picture is drawn into, rather than at the photo button.
    if (!_saver) _saver = std::make_unique<PictureSaver>();
    _saver->prepare(PlindoUtil::STAGE_W, PlindoUtil::STAGE_H);
    setButtonsTouchable(true);

    juggler().removeTweens(white);
    white->setVisible(true);
    white->setAlpha(1);
    juggler().tween(white, 0.5).fadeTo(0);

    SoundMgr& sound = SoundMgr::getInstance();
    sound.stopAll();
    sound.playSound(SoundMgr::SOUND_CHANGE);
    sound.playMusic(1);

    showMainButtons(true);

    talkBox->setVisible(true);
    eatTxt->setVisible(true);
    juggler().removeTweens(talkBox);
    juggler().tween(talkBox, 0.6, eng::Ease::OutBack).scaleTo(1);
    juggler().delayedCall(BUBBLE_TIME, [this] {
        eatTxt->setVisible(false);
        juggler().removeTweens(talkBox);
        juggler().tween(talkBox, 0.6, eng::Ease::InBack).scaleTo(0);
    });
    GameLog::log("ending", {{"kind", _kind}});
    expectChoices();
}

namespace {

eng::Point centreOf(const eng::DisplayObject* o) {
    const eng::Point c = o->bounds(nullptr).centre();
    return {std::round(c.x), std::round(c.y)};
}

void expectTap(const eng::DisplayObject* o, std::string_view target) {
    GameLog::expect("tap", {centreOf(o)}, 0, 0, target);
}

}  // namespace

void EndingScreen::expectChoices() {
    if (!visible()) {
        GameLog::expectNone();
        return;
    }
    if (_palette->visible()) {
        // The palette takes every touch: an item, or the back button.
        for (int i = 0; i < ColorObj::ITEMS; ++i)
            GameLog::expect("tap", {{ColorObj::itemX(i), ColorObj::itemY(i)}}, 0, 0,
                            "ColorObj/" + std::to_string(i));
        expectTap(_palette->find("backBtn"), "ColorObj/backBtn");
        return;
    }
    if (_decorating) {
        // Drawing first: a wavy line over the plate, or a sticker stamped where the finger comes down.
        if (_draw->type() == DrawTest::STICKER)
            GameLog::expect("tap", {{330, 260}}, 0, 0, "DrawTest");
        else
            GameLog::expect("stroke", {{130, 330}, {190, 290}, {250, 340}, {310, 300}, {360, 350}}, 0, 0,
                            "DrawTest");
        // A child's order: colours, a sticker, another pen, finish; rubbing out comes last. The replay
        // button, moved right, is the way back to the main mode here: a control of its own.
        for (eng::Button* b : {drawBtn, stickerBtn, penBtn, replayBtn, eraserBtn, eraseAllBtn})
            expectTap(b, b == replayBtn ? std::string(DECO_BACK_TARGET) : b->name());
        return;
    }
    // Main mode: the cutlet waits to be eaten; the buttons are the other choices.
    const PlatedMeatObj::Look& look = _kind == 0   ? MeatObj::LOOK
                                      : _kind == 1 ? CMeatObj::LOOK
                                                   : FMeatObj::LOOK;
    const eng::Texture* cutlet = Assets::getBg().texture(look.cutlet.texture);
    const eng::Point bite{std::round(look.cutlet.x + cutlet->width() / 2),
                          std::round(look.cutlet.y + cutlet->height() / 2)};
    GameLog::expect("tap", {bite}, 0, 0, "plate");
    // Then decorating, the photo background, saving and sharing; playing again last.
    for (eng::Button* b : {decoBtn, loadBgBtn, photoBtn, mailBtn, replayBtn}) expectTap(b, b->name());
}

void EndingScreen::onReplay() {
    if (_decorating) {
        drawRender();
        leaveDeco();
        expectChoices();
        return;
    }
    endScreen();
    SoundMgr::getInstance().stopAll();
    _inGame->disposeTemporarily();
    _inGame->initialize();
    if (eng::Random::shared().next() < RATING_CHANCE) linkScorePop();
}

void EndingScreen::endScreen() {
    setVisible(false);
    setButtonsTouchable(false);
    plate()->removeMoveEvent();
    _draw->destory();  // lets the canvas go
    _bake.reset();     // and its stage-size copy's texture (made again by the next bake)
    if (_saver) _saver->releaseSpares();
    clearLayer();
    _inGame->unsetBg();
    _bgPhoto.reset();
    _decorating = false;
    GameLog::log("ending_mode", {{"mode", "end"}});
    GameLog::expectNone();
}

void EndingScreen::onDeco() {
    _decorating = true;
    showMainButtons(false);
    GameLog::log("ending_mode", {{"mode", "decorate"}});
    _draw->init(DrawTest::PEN);
    prepareBake();  // ahead of the palette's first opening, which then only copies and uploads
    drawMode();
}

void EndingScreen::leaveDeco() {
    _decorating = false;
    showMainButtons(true);
    GameLog::log("ending_mode", {{"mode", "main"}});
}

void EndingScreen::openPalette(int type, int kind) {
    _draw->init(type);
    _palette->init(kind);
    drawRender();
    expectChoices();
}

void EndingScreen::onPen() {
    openPalette(DrawTest::PEN, ColorObj::PENS);
}

void EndingScreen::onDraw() {
    openPalette(DrawTest::PEN, ColorObj::COLORS);
}

void EndingScreen::onSticker() {
    openPalette(DrawTest::STICKER, ColorObj::STICKERS);
}

void EndingScreen::onEraser() {
    _draw->init(DrawTest::ERASER);
    drawMode();
}

void EndingScreen::onEraseAll() {
    _draw->clear();
    expectChoices();
}

void EndingScreen::plateBitten() {
    if (visible() && !_decorating) expectChoices();
}

void EndingScreen::setBrush(int index) {
    _draw->setBrush(index);
}

void EndingScreen::setColor(std::uint32_t color) {
    _draw->setColor(color);
}

void EndingScreen::setSticker(int index) {
    _draw->setSticker(index);
}

void EndingScreen::clearLayer() {
    if (_layerClear) juggler().cancel(_layerClear);
    _layerClear = 0;
    if (_layer) _layer->clear();
}

void EndingScreen::drawRender() {
    // Baking belongs to decorating mode, and only a live canvas has strokes to bake: a second bake would
    // draw the soft edges twice.
    if (!visible() || !_decorating || !_draw->canvasShown()) return;
    // A clear still pending from drawMode would wipe the copy made now.
    if (_layerClear) juggler().cancel(_layerClear);
    _layerClear = 0;
    // The canvas's stage-size copy is kept up to date stroke by stroke: baking copies and uploads it.
    const eng::Bitmap& copy = _draw->stageCopy();
    if (!prepareBake()) {
        eng::Bitmap& pixels = _bake->editablePixels();
        std::memcpy(pixels.data(), copy.data(), copy.pixels().size());
        _bake->uploadRegion(0, 0, copy.width(), copy.height());
    }
    _layer->draw(*_bakePicture);
    _draw->hideCanvas();
}

bool EndingScreen::prepareBake() {
    const eng::Bitmap& copy = _draw->stageCopy();
    if (_bake && _bake->width() == copy.width() && _bake->height() == copy.height()) return false;
    _bake = std::make_unique<eng::TextureSource>(copy, false, eng::Graphics::currentRenderer());
    _bakePicture = std::make_unique<eng::Image>(_bake->fullTexture());
    return true;
}

void EndingScreen::drawMode() {
    // The live canvas belongs to decorating mode: in main mode it would hide the plate from the finger and
    // the drawing from a saved picture.
    if (!visible() || !_decorating) return;
    _draw->showCanvas();
    if (_layerClear) juggler().cancel(_layerClear);
    _layerClear = juggler().delayedCall(0.1, [this] {
        _layerClear = 0;
        if (visible()) _layer->clear();
    });
    // Called when the palette closes too: the drawing choices are offered again.
    if (_decorating && !_palette->visible()) expectChoices();
}

void EndingScreen::onLoadBg() {
    if (Main::FAMILIES) {
        // The photo library lies outside the game: a grown-up opens it.
        expectChoices();
        ParentalGate::guard("photo", [this] { browsePhotos(); });
        return;
    }
    browsePhotos();
}

void EndingScreen::browsePhotos() {
    plat::PlatformServices* s = services();
    const std::uint64_t session = _session;
    const bool opened =
        s && s->photoLibrary && s->photoLibrary->available() &&
        s->photoLibrary->browse([this, session](std::optional<std::vector<std::uint8_t>> bytes) {
            photoPicked(std::move(bytes), session);
        });
    // Without a library nothing happens: the same choices stand.
    if (!opened) expectChoices();
}

void EndingScreen::photoPicked(std::optional<std::vector<std::uint8_t>> bytes, std::uint64_t session) {
    // A pick that comes back after the ending closed belongs to no picture any more.
    if (session != _session || !visible()) return;
    if (!bytes || _photoDecode.valid()) {
        // Cancelled (or a pick while one is still decoding): the screen stays as it was.
        if (!_decorating) expectChoices();
        return;
    }
    // The decoder reads the size from the header first and decodes a JPEG scaled to what covers the
    // background, so neither its time nor its memory follows what a file claims.
    auto decode = [b = std::move(*bytes)] { return eng::PictureDecoder::decode(b, 800, 480); };
    eng::Application* app = eng::Application::instance();
    if (!app || app->options().headless) {
        // Game time is simulated: waiting costs no frame, and a replay takes the photo at the same frame.
        photoDecoded(decode(), session);
        return;
    }
    _photoDecode = std::async(std::launch::async, std::move(decode));
    pollPhotoDecode(session);
}

void EndingScreen::pollPhotoDecode(std::uint64_t session) {
    if (!_photoDecode.valid()) return;
    if (_photoDecode.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        juggler().delayedCall(1.0 / 60, [this, session] { pollPhotoDecode(session); });
        return;
    }
    photoDecoded(_photoDecode.get(), session);
}

void EndingScreen::photoDecoded(eng::PictureDecoder::Result decoded, std::uint64_t session) {
    if (session != _session || !visible()) return;
    if (!decoded.bitmap) {
        // Not a picture the game reads: the child sees nothing change (no message), the log says why.
        plat::log("[EndingScreen] photo refused: " + decoded.why);
        GameLog::log("photo", {{"ok", false}, {"why", decoded.why}});
        if (!_decorating) expectChoices();
        return;
    }
    const eng::Bitmap& photo = *decoded.bitmap;
    auto source =
        std::make_unique<eng::TextureSource>(fitPhoto(photo), false, eng::Graphics::currentRenderer());
    // The size the picture has, as the library handed it over (a JPEG may have been decoded scaled).
    GameLog::log("photo", {{"ok", true}, {"width", decoded.header.width}, {"height", decoded.header.height}});
    _inGame->setBg(source->fullTexture());  // drops the picture of an earlier photo first
    _bgPhoto = std::move(source);
    _yoppa->setVisible(false);
    if (!_decorating) expectChoices();
}

eng::Bitmap EndingScreen::fitPhoto(const eng::Bitmap& photo) {
    const float w = static_cast<float>(photo.width()), h = static_cast<float>(photo.height());
    if (w <= 0 || h <= 0) return {};
    const bool landscape = w >= h;
    float s = landscape ? 800.f / w : 800.f / h;
    if (landscape && h * s < 480.f) s = 480.f / h;
    if (!landscape && w * s < 480.f) s = 480.f / w;
    eng::Bitmap out = landscape ? eng::Bitmap(800, 480, 0xFFFFFFFF) : eng::Bitmap(480, 800, 0xFFFFFFFF);
    eng::BitmapOps::drawScaled(out, photo, s, s, true);
    return out;
}

void EndingScreen::onMail() {
    shareImage();
    expectChoices();
}

void EndingScreen::onPhoto() {
    startCapture();
    expectChoices();
}

PlatedMeatObj* EndingScreen::plate() const {
    PlatedMeatObj* plates[3] = {_meat, _cMeat, _fMeat};
    return plates[_kind];
}

std::string EndingScreen::startCapture() {
    return capture(false);
}

bool EndingScreen::drawPicture(eng::RenderTexture& target) {
    eng::Application* app = eng::Application::instance();
    if (!app) return false;
    // Hidden and shown again within this one step, so no frame ever shows the buttons missing.
    eng::Button* main[] = {replayBtn, decoBtn, photoBtn, mailBtn, loadBgBtn};
    bool wasVisible[5];
    for (int i = 0; i < 5; ++i) wasVisible[i] = main[i]->visible(), main[i]->setVisible(false);
    PlindoUtil::drawStage(app->stage(), target);
    for (int i = 0; i < 5; ++i) main[i]->setVisible(wasVisible[i]);
    return true;
}

std::string EndingScreen::capture(bool share) {
    if (!_saver) _saver = std::make_unique<PictureSaver>();
    // The stage is drawn into a target made ahead; the saver reads it back in the next frame, when the
    // GPU has drawn it, so this frame waits for nothing.
    PictureSaver::Drawn drawn;
    if (eng::Application::instance()) {
        drawn.target = _saver->target(PlindoUtil::STAGE_W, PlindoUtil::STAGE_H);
        drawPicture(*drawn.target);
        // A lost device took the picture before it was read: the same picture drawn again, as long as
        // this ending still shows it.
        drawn.redraw = [this, session = _session](eng::RenderTexture& target) {
            return session == _session && visible() && drawPicture(target);
        };
    }

    std::string path;
    std::optional<std::filesystem::path> file = reserveFile(path);
    plat::PlatformServices* s = services();
    if (!file || !s || !s->storage) {
        saved({"", false, 0}, share);
        return "";
    }
    // Encoding and writing take longer than a frame: a worker does them, and the toast comes when the
    // file is there.
    const auto done = [this, share](const PictureSaver::Outcome& out) { saved(out, share); };
    if (drawn.target)
        _saver->save(std::move(drawn), path, *file, s->storage, done);
    else  // no renderer at all: the white picture a capture gives then
        _saver->save(eng::Bitmap(PlindoUtil::STAGE_W, PlindoUtil::STAGE_H, 0xFFFFFFFF), path, *file,
                     s->storage, done);
    return path;
}

std::optional<std::filesystem::path> EndingScreen::reserveFile(std::string& path) {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    plat::PlatformServices* s = services();
    if (!s || !s->storage) return std::nullopt;
    // Names only grow, and a name once given is never given again (also while its save is under way): a
    // picture is never overwritten.
    std::int64_t ms = std::max(now, _lastSaveMs + 1);
    for (int tries = 0; tries < 1000; ++tries, ++ms) {
        path = std::string(SAVE_FOLDER) + std::to_string(ms) + ".png";
        std::optional<std::filesystem::path> file = s->storage->mapPhonePath(path);
        if (!file) return std::nullopt;
        if (s->storage->exists(*file)) continue;
        _lastSaveMs = ms;
        return file;
    }
    return std::nullopt;
}

void EndingScreen::saved(const PictureSaver::Outcome& out, bool share) {
    ContactMgr* contact = ContactMgr::getInstance();
    GameLog::log("save", {{"path", out.ok ? out.path : std::string()}, {"ok", out.ok}});
    if (!out.ok) {
        if (out.error)
            plat::log("[EndingScreen] the picture was not saved: " + std::string(std::strerror(out.error)));
        contact->toastMsg("File save failed!");
        return;
    }
    contact->toastMsg("File saved! " + out.path);
    contact->mediaScan(out.path);
    if (share) {
        const std::string title = korean() ? "공유" : "SHARE";
        ParentalGate::guard("share", [path = out.path, title] {
            GameLog::log("share", {{"path", path}, {"title", title}});
            ContactMgr::getInstance()->shareImage(path, title);
        });
    }
}

void EndingScreen::shareImage() {
    capture(true);
}

void EndingScreen::linkScorePop() {
    plat::PlatformServices* s = services();
    if (!s || !s->storage || !s->alerts) return;
    const std::filesystem::path marker = s->storage->privateDir() / SCORE_FILE;
    if (s->storage->exists(marker)) return;
    const bool ko = korean();
    const int yes = ko ? 0 : 1;
    auto answered = [marker, yes](int button) {
        if (button != yes) return;
        plat::PlatformServices* now = services();
        // Written before the store opens: even if the store takes the player away, the question is settled.
        if (now && now->storage) now->storage->writeFile(marker, {0x00, 0x01, 0x31});
        ConnectMgr::getInstance().linkMarket();
    };
    if (ko)
        s->alerts->show("평가하기", "게임을 재미있게 하셨으면 좋은 평가 주시고 가세요~", {"네", "아니오"},
                        answered);
    else
        s->alerts->show("Rate & review", "Did you have fun games? Rate please~", {"NO", "YES"}, answered);
}
