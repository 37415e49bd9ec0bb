// The registry of built-in assets: GPU textures, atlases and bitmaps made from the built-in data on first
// use and kept for the whole run. Every lookup is by the asset's name; a name that is not there is an
// error (std::runtime_error) that names it.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace eng {
class Bitmap;
class Texture;
class TextureAtlas;
class TextureSource;
}  // namespace eng

class Assets {
public:
    // The eight atlases, each built once from its picture and description.
    static eng::TextureAtlas& getCommons();
    static eng::TextureAtlas& getAtlas();
    static eng::TextureAtlas& getAtlas2();
    static eng::TextureAtlas& getAtlas3();
    static eng::TextureAtlas& getAtlasIcon();
    static eng::TextureAtlas& getAtlasDeco();
    static eng::TextureAtlas& getBg();
    static eng::TextureAtlas& getAdfree();

    // Raw bytes of a new instance of the asset (as built, at scale 1); nothing is cached.
    static std::vector<std::uint8_t> create(const std::string& name);
    // The GPU texture of a bitmap asset, made on the first call and cached by name. At content scale 2
    // it is the picture drawn at twice the resolution, measuring the same in stage units. The texture
    // keeps no CPU copy of its pixels: after a lost device it decodes the packed file again.
    static const eng::Texture* getTexture(const std::string& name);
    // A new texture of a picture asset at the content scale, owned by the caller (not cached). Its size is
    // read from the file's header; it is decoded when first drawn and let go, as an atlas sheet is, when a
    // new screen does not draw it (a popup's, an ad's picture).
    static std::unique_ptr<eng::TextureSource> makeTexture(const std::string& name);
    // The same known by its size only (from the file's header, checked now) and decoded when a frame
    // first draws it, for pictures seldom shown (a popup's): nothing of it is decoded at start-up. Unlike
    // makeTexture's, it stays once decoded (the popup opens again without decoding).
    static std::unique_ptr<eng::TextureSource> makeTextureOnDemand(const std::string& name);
    // A new atlas of a picture and its description at the content scale, owning its sheets.
    static std::unique_ptr<eng::TextureAtlas> makeAtlas(const std::string& picture,
                                                        const std::string& description);
    // The decoded bitmap at the content scale, the same object for every caller; bitmapScale gives its
    // pixels per stage unit (without decoding it).
    static const eng::Bitmap& getBitmap(const std::string& name);
    static int bitmapScale(const std::string& name);
    // Starts decoding that bitmap on a thread of its own; getBitmap takes it (waiting if need be).
    static void decodeBitmapAhead(const std::string& name);
    // A freshly parsed document on every call.
    static std::unique_ptr<pugi::xml_document> getXml(const std::string& name);

    static int contentScaleFactor();
    // The suffix of the pictures drawn for a content scale ("" at 1, "@2x" at 2).
    static std::string scaleSuffix(int factor);
    // Below 1.5 gives 1, otherwise 2; releases every cached texture.
    static void setContentScaleFactor(double value);

    // Atlas sheets are decoded when a screen first draws them (or ahead, below) and let go when the
    // screens in view no longer draw them. A screen in view changed (the title, a kitchen scene, the
    // ending): after the next drawn frame the sheets it does not draw are let go, and the sheets drawn
    // while in the view before are remembered under its name for prepareView. A frame copied onto the
    // sheets of several views (the scale-2 sheets, packed by the screens that show them) is drawn from
    // the copy on this view's sheet from now on (TextureAtlas::showView).
    static void enterView(const std::string& view);
    // The name given to the last enterView ("" before the first).
    static const std::string& currentView();
    // Decodes ahead, on threads of their own and before the renderer exists (the first moment of
    // start-up), the sheets of the given atlases at `scale` whose descriptions name a frame beginning
    // with one of the prefixes, among the sheets drawn for `view` where a sheet names its views; the
    // sheets' decoders take them when they are asked for. Those nobody took are let go at the first
    // change of view.
    struct AheadFrames {
        std::string picture, description;
        std::vector<const char*> prefixes;
    };
    static void decodeAhead(int scale, const std::string& view, const std::vector<AheadFrames>& atlases);
    // Decodes ahead, on worker threads, the sheets the named view drew when it was last in view (nothing
    // the first time), or every sheet of the given atlases: for the screen that comes next, while the one
    // before is still shown.
    static void prepareView(const std::string& view);
    static void prepareAtlases(std::initializer_list<eng::TextureAtlas*> atlases);
    // Only the sheets holding the frames of an atlas whose names start with these prefixes.
    static void prepareFrames(eng::TextureAtlas& atlas, std::initializer_list<const char*> prefixes);

    // How many GPU textures have been made so far (for checking that nothing uploads twice).
    static int texturesMade();
    static void resetForTests();
};
