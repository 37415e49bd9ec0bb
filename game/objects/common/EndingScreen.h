// The ending: the cook eats the dish, the child draws on the picture, replaces the background with a
// photo, saves or shares the picture and plays again. Built once when first added to the stage; starts
// hidden. Main mode shows the five main buttons; decorating mode the five tool buttons and the live canvas.
#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PictureDecoder.h"
#include "game/util/PictureSaver.h"

namespace eng {
class Button;
class Image;
class Quad;
class RenderTexture;
class TextureSource;
}  // namespace eng
class CMeatObj;
class ColorObj;
class DrawTest;
class FMeatObj;
class InGame;
class MeatObj;
class PlatedMeatObj;
class YoppaObj;

class EndingScreen : public eng::Container {
public:
    static constexpr const char* SAVE_FOLDER = "/sdcard/DEZEZARIDUDO/";
    static constexpr const char* SCORE_FILE = "com.plindo.ScoreBoard";
    static constexpr double RATING_CHANCE = 0.4;
    // The expect target of the replay button in decorating mode, where it leads back to the main mode.
    static constexpr const char* DECO_BACK_TARGET = "backBtn";
    static constexpr double BUBBLE_TIME =
        1.5;  // the bubble shrinks and the eat prompt goes this long after init

    EndingScreen(InGame* inGame, YoppaObj* yoppa, MeatObj* meat, CMeatObj* cMeat, FMeatObj* fMeat);
    ~EndingScreen() override;

    void init(int kind);
    // Bakes the live canvas into the drawing layer and hides the canvas.
    void drawRender();
    // Shows the live canvas again; the drawing layer is emptied 0.1 s later.
    void drawMode();
    void setBrush(int index);
    void setColor(std::uint32_t color);
    void setSticker(int index);
    // The plate lost a bite (called by the kitchen with the cook's eating): the choices are offered again.
    void plateBitten();

    // Captures the stage without the main buttons and starts saving it as PNG to a new file of the
    // pictures folder; the path it is being saved under, or "" when no save could start (its toast then
    // says so). The "save" line, the toast and the media scan come when the file is written.
    std::string startCapture();
    // Saves as startCapture does; once the picture is saved, the share chooser opens for it.
    void shareImage();
    // Saves still being written (encoded and written off the frame).
    size_t savesUnderWay() const { return _saver ? _saver->pending() : 0; }
    // The rating question, unless it was once answered with yes.
    void linkScorePop();

    // A photo from the library fitted to the stage: landscape and square pictures fill 800 x 480 (shown
    // turned upright), portrait ones 480 x 800; scaled to cover, cut beyond the right and bottom edges.
    static eng::Bitmap fitPhoto(const eng::Bitmap& photo);

    bool decorating() const { return _decorating; }
    int kind() const { return _kind; }
    eng::RenderTexture* drawingLayer() const { return _layer.get(); }
    DrawTest* drawTest() const { return _draw; }

    void onAddedToStage() override;

private:
    void build();
    eng::Button* addButton(const std::string& name, const std::string& up, const std::string& down, float x,
                           float y, void (EndingScreen::*onPress)());
    void setButtonsTouchable(bool on);
    void showMainButtons(bool on);
    void onReplay();
    void onDeco();
    void onLoadBg();
    void browsePhotos();
    void onMail();
    void onPhoto();
    void onPen();
    void onDraw();
    void onSticker();
    void onEraser();
    void onEraseAll();
    void leaveDeco();
    void openPalette(int type, int kind);
    void endScreen();
    void photoPicked(std::optional<std::vector<std::uint8_t>> bytes, std::uint64_t session);
    void photoDecoded(eng::PictureDecoder::Result decoded, std::uint64_t session);
    void pollPhotoDecode(std::uint64_t session);
    void expectChoices();
    std::string capture(bool share);
    // Draws the stage as a saved picture shows it (without the main buttons) into `target`.
    bool drawPicture(eng::RenderTexture& target);
    // A new name in the pictures folder (its phone path in `path`) and the storage's file for it.
    std::optional<std::filesystem::path> reserveFile(std::string& path);
    void saved(const PictureSaver::Outcome& out, bool share);
    PlatedMeatObj* plate() const;
    void clearLayer();

    bool _built = false;
    InGame* _inGame;
    YoppaObj* _yoppa;
    MeatObj* _meat;
    CMeatObj* _cMeat;
    FMeatObj* _fMeat;
    int _kind = 0;
    bool _decorating = false;
    std::uint64_t _session = 0;     // counts endings, so a late photo pick never lands on a later one
    std::uint64_t _layerClear = 0;  // pending delayed clear of the drawing layer
    std::int64_t _lastSaveMs = 0;   // saved pictures get strictly increasing names

    eng::Image* talkBox = nullptr;
    eng::Image* eatTxt = nullptr;
    std::unique_ptr<eng::RenderTexture> _layer;  // the baked drawing, 480 x 800
    eng::Image* drawLayer = nullptr;
    DrawTest* _draw = nullptr;
    std::unique_ptr<eng::TextureSource> _bake;  // the canvas at stage size, drawn into the layer
    std::unique_ptr<eng::Image> _bakePicture;   // what draws it there
    // Makes the bake's texture (and its picture) from the canvas's copy when there is none of its size;
    // answers whether it made one.
    bool prepareBake();
    std::unique_ptr<eng::TextureSource> _bgPhoto;  // the photo shown by the kitchen's background
    // A picked photo being decoded off the frame (in a window); its result is taken at a later frame.
    std::future<eng::PictureDecoder::Result> _photoDecode;
    std::unique_ptr<PictureSaver> _saver;  // made at the first ending, with a target for the first save
    eng::Button* replayBtn = nullptr;
    eng::Button* decoBtn = nullptr;
    eng::Button* loadBgBtn = nullptr;
    eng::Button* mailBtn = nullptr;
    eng::Button* photoBtn = nullptr;
    eng::Button* penBtn = nullptr;
    eng::Button* drawBtn = nullptr;
    eng::Button* stickerBtn = nullptr;
    eng::Button* eraserBtn = nullptr;
    eng::Button* eraseAllBtn = nullptr;
    ColorObj* _palette = nullptr;
    eng::Quad* white = nullptr;
};
