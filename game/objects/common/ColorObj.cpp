// The ending's palette popup.
#include "game/objects/common/ColorObj.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/objects/common/EndingScreen.h"

namespace {

// Fills one fixed grid of images with pens, colours or stickers and passes the chosen index or
// colour to the ending screen. init() swaps in the textures of the wanted kind and opens the
// popup; a touch on an item or the back button leads to close(), which locks the items and hides
// the popup by a delayed call. The id of that call doubles as the closing state: while it is
// non-zero, further choices and closes are ignored.
const char* itemPrefix(int kind) {
    switch (kind) {
        case ColorObj::PENS:
            return "penImg";
        case ColorObj::STICKERS:
            return "stickerImg";
        default:
            return "colorImg";
    }
}

const char* kindName(int kind) {
    switch (kind) {
        case ColorObj::PENS:
            return "pen";
        case ColorObj::STICKERS:
            return "sticker";
        default:
            return "color";
    }
}

}  // namespace

ColorObj::ColorObj(EndingScreen* ending) : _ending(ending) {
    setName("ColorObj");
    setVisible(false);
}

ColorObj::~ColorObj() {
    // The delayed call captures this, so it must not outlive the popup.
    if (_closeCall) eng::Juggler::main().cancel(_closeCall);
}

void ColorObj::onAddedToStage() {
    build();
}

void ColorObj::build() {
    if (_built) return;
    _built = true;
    auto dim = std::make_unique<eng::Quad>(480.f, 800.f, 0x000000);
    dim->setName("dim");
    dim->setAlpha(0.5f);
    dim->setTouchable(false);
    _dim = addChild(std::move(dim));

    eng::TextureAtlas& commons = Assets::getCommons();
    for (int i = 0; i < ITEMS; ++i) {
        auto item = std::make_unique<eng::Image>();
        item->setName(std::to_string(i));
        item->setTouchable(false);
        item->setHandler(eng::TouchEvent::TOUCH, [this, i](eng::Event& e) {
            if (static_cast<eng::TouchEvent&>(e).getTouch(_items[static_cast<size_t>(i)],
                                                          eng::TouchPhase::Began))
                choose(i);
        });
        _items[static_cast<size_t>(i)] = addChild(std::move(item));
    }
    // _kind starts as COLORS, and loadItems() returns early for the kind it already holds; -1
    // makes this first load happen.
    _kind = -1;
    loadItems(COLORS);

    auto back =
        std::make_unique<eng::Button>(commons.texture("backBtnS0000"), commons.texture("backBtnS0001"));
    back->setName("backBtn");
    back->setPosition(171, 570);
    back->setTouchable(false);
    back->setHandler(eng::Event::TRIGGERED, [this](eng::Event&) {
        GameLog::log("palette", {{"kind", kindName(_kind)}, {"back", true}});
        close();
    });
    _backBtn = addChild(std::move(back));
}

void ColorObj::loadItems(int kind) {
    if (kind == _kind) return;
    _kind = kind;
    eng::TextureAtlas& commons = Assets::getCommons();
    for (int i = 0; i < ITEMS; ++i) {
        char name[32];
        // Pads the index to four digits: sticker 7 becomes "stickerImg0007".
        std::snprintf(name, sizeof name, "%s%04d", itemPrefix(kind), i);
        eng::Image* item = _items[static_cast<size_t>(i)];
        item->setTexture(commons.texture(name));
        item->readjustSize();
        item->setPivot(54, 54);
        // Four items to a row: item 7 has column 3 and row 1, so it lands at (400, 200), and item
        // 19 at (400, 500).
        item->setPosition(itemX(i), itemY(i));
    }
}

void ColorObj::setInteractive(bool on) {
    _dim->setTouchable(on);
    _backBtn->setTouchable(on);
    for (eng::Image* item : _items) item->setTouchable(on);
}

void ColorObj::init(int kind) {
    build();
    // A kind outside 0..2 leaves a popup that is already open or closing as it was.
    if (kind < PENS || kind > STICKERS) return;
    // Reopening within the closing 0.1 s drops the pending hide, which would otherwise close the
    // palette just opened.
    if (_closeCall) eng::Juggler::main().cancel(_closeCall);
    _closeCall = 0;
    loadItems(kind);
    setVisible(true);
    setInteractive(true);
}

void ColorObj::choose(int index) {
    if (_closeCall || index < 0 || index >= ITEMS) return;
    GameLog::log("palette", {{"kind", kindName(_kind)}, {"index", index}});
    if (_ending) {
        if (_kind == PENS)
            _ending->setBrush(index);
        else if (_kind == COLORS)
            _ending->setColor(colorList[static_cast<size_t>(index)]);
        else
            _ending->setSticker(index);
    }
    close();
}

void ColorObj::close() {
    if (_closeCall || !visible()) return;
    setInteractive(false);
    // The dimmed backdrop stays up and keeps catching touches until the palette is gone: a quick tap in
    // the closing moment reaches no button below.
    _dim->setTouchable(true);
    _closeCall = eng::Juggler::main().delayedCall(CLOSE_DELAY, [this] {
        // Zeroed first, so by the time drawMode() runs no close counts as pending.
        _closeCall = 0;
        setVisible(false);
        _dim->setTouchable(false);
        // The back button ends here too, so drawMode() runs even when nothing was chosen.
        if (_ending) _ending->drawMode();
    });
}
