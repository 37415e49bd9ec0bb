// What the three plated cutlets share: the plate with its dish and bottle pictures, the sauce the ladle
// pours, the decorations chosen in the decoration popup, the flattening into one plate picture for the
// ending and the eating bite by bite. Each recipe's class only gives its look (PlatedMeatObj::Look).
// Built once when first added to the stage; starts hidden. Lies at the kitchen's origin, so its
// coordinates are stage units.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
class RenderTexture;
class RenderTextureImage;
}  // namespace eng
class InGame;
class LadleAni;
class SourceAni;

class PlatedMeatObj : public eng::Container {
public:
    // One sauce or cutlet picture of the background atlas and where it lies (a sauce by its centre, the
    // cutlet by its top-left corner). An empty name means the recipe has no such layer.
    struct Layer {
        const char* texture;
        float x, y;
    };
    struct Look {
        const char* name;  // the object's name in the display tree
        int kind;          // recipe 0, 1 or 2; the ladle plays "a" and "e" followed by kind + 1
        Layer sourceB, cutlet, sourceT;
    };

    static constexpr int DISH_START_FRAME = 1;
    static constexpr int BOTTLE_START_FRAME = 0;
    static constexpr double SAUCE_DELAY = 1.0;         // seconds from the ladle tap to the sauce showing
    static constexpr double SAUCE_GROW = 0.5;          // seconds the sauce grows
    static constexpr double DRAWING_FADE_DELAY = 2.0;  // a sauce drawing waits this long, then fades in
    static constexpr double DRAWING_FADE = 1.0;

    PlatedMeatObj(InGame* inGame, const Look& look);
    ~PlatedMeatObj() override;

    void setSource(SourceAni* source, LadleAni* ladle);
    void init();
    // The plate as its plating scene leaves it, sauce poured, with no ladle: for a run that starts at the
    // ending itself (a script or a shot of the ending alone).
    void serve();
    void setDeco(const std::string& name, int index);
    void destroy();
    // The plate is served (the next button was tapped): stickers stay where they are, a finger still on
    // one drags it no further, and no decorating choices are offered any more.
    void stopDecorating();
    void setMoveEvent();
    void rendering();
    void removeMoveEvent();

    // The 480 x 800 picture the plate is flattened into (and bitten out of).
    eng::RenderTexture* plateTexture() const { return _plateTexture.get(); }
    // The sauce drawings and stickers on the plate, in the order they were placed.
    const std::vector<eng::Image*>& vDeco() const { return _vDeco; }
    int eatCnt() const { return _eatCnt; }

    void onAddedToStage() override;
    // Writes the decorating choices again once the decoration popup has gone (it closed without a pick).
    void expectDecoratingSoon();
    // Writes the decorating choices now (the next button, the icons on the screen, the stickers); nothing
    // while the next button is away.
    void expectDecorating();

private:
    void build();
    // The plate as a new plating scene starts it (sauce hidden) or as it ends (sauce poured).
    void lay(bool sauced);
    void onLadle(const std::string& name);
    void onLadleTouch(eng::Event& event);
    void showSauce();
    void showMenu();
    void addSauceDrawing(int index);
    void addSticker(char category, int index);
    void onStickerTouch(eng::Image* sticker, eng::Event& event);
    void onPlateTouch(eng::Event& event);
    void bite(eng::Point at);
    void clearDecos();
    std::string tag(const char* what) const;

    InGame* _inGame;
    Look _look;
    bool _built = false;
    SourceAni* _source = nullptr;
    LadleAni* _ladle = nullptr;

    eng::MovieClip* bottle = nullptr;
    eng::MovieClip* dish = nullptr;
    eng::Image* sourceB = nullptr;  // none for a recipe without a bottom layer
    eng::Image* meat = nullptr;
    eng::Image* sourceT = nullptr;
    eng::RenderTextureImage* plate = nullptr;
    eng::Container* decoLayer = nullptr;
    std::unique_ptr<eng::RenderTexture> _plateTexture;
    std::unique_ptr<eng::Image> _eatStamp;  // drawn with erase blending, never displayed
    std::vector<eng::Image*> _vDeco;
    int _eatCnt = 0;
    bool _eating = false;
};
