// The picture registry of artgen: every family file registers the frames, bitmaps, text pictures and
// generated files it draws; the main program packs them into atlases and writes the asset folder.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// Draws one picture into a fresh, fully transparent w × h surface (units = pixels, origin top left).
using DrawFn = std::function<void(cairo_t*, int w, int h)>;

// One line-broken text drawn into a text picture. Fonts are pango descriptions; sizes are in pixels.
struct TextStyle {
    std::string text;          // "\n" breaks lines
    double size = 28;          // largest pixel size; shrunk until the text fits its box
    unsigned fill = 0x5A3A22;  // text colour (0xRRGGBB)
    unsigned outline = 0;      // outline colour, used when outlineWidth > 0
    double outlineWidth = 0;   // full stroke width in pixels (half of it lies outside the glyphs)
    std::string font = "NanumSquareRound Bold";
    double lineSpacing = 1.0;  // pango line-height factor
};

// A frame of an atlas. `atlas` is either the atlas key ("Bg", "Game1", "Commons", "AniTexture0", ...) or
// the picture's asset name ("AtlasTextureBg"); both name the same atlas. Frame names end in four digits.
void addFrame(const std::string& atlas, const std::string& frameName, int w, int h, DrawFn draw);

// The name of frame i of a sequence: prefix + four digits ("fryBe" + 3 → "fryBe0003").
std::string frameName(const std::string& prefix, int i);

// A standalone PNG asset written as <assetName>.png.
void addBitmap(const std::string& assetName, int w, int h, DrawFn draw);

// A text picture pair in an atlas: prefix + "0000" (Korean) and prefix + "0001" (English), both w × h.
void addText(const std::string& atlas, const std::string& prefix, int w, int h, const TextStyle& ko,
             const TextStyle& en);

// A generated text asset written as <assetName>.<ext> (e.g. an XML description).
void addFile(const std::string& assetName, const std::string& ext, std::string contents);

// ---- Registry contents, read by the packer and the main program --------------------------------------

struct Picture {
    std::string name;  // frame or asset name
    int w = 0, h = 0;
    DrawFn draw;
};

struct AtlasInfo {
    std::string key;      // "Bg"
    std::string picture;  // "AtlasTextureBg"  (written as <picture>.png)
    std::string xml;      // "AtlasXmlBg"      (written as <xml>.xml)
};

struct GeneratedFile {
    std::string name, ext, contents;
};

// The fixed table of atlases and the asset names of their picture and description.
const std::vector<AtlasInfo>& atlasTable();
// The table row for a key or picture name; throws std::runtime_error for an unknown atlas.
const AtlasInfo& findAtlas(const std::string& keyOrPicture);

// Frames registered per atlas (by picture name), bitmaps, files. Runs every family (in name order) once.
struct Registry {
    std::vector<std::pair<std::string, std::vector<Picture>>> atlases;  // picture name → frames
    std::vector<Picture> bitmaps;
    std::vector<GeneratedFile> files;
};
const Registry& registry();

// ---- Family registration ----------------------------------------------------------------------------

using FamilyFn = void (*)();
struct FamilyRegistrar {
    FamilyRegistrar(const char* name, FamilyFn fn);
};

// Defines the body of a family: `ART_FAMILY(Kitchen) { addFrame(...); }` in its own .cpp file.
// Families run in the order of their names, whatever the link order, so the output never changes.
#define ART_FAMILY(Name)                                                                     \
    static void artFamily_##Name();                                                          \
    static const ::art::FamilyRegistrar artFamilyRegistrar_##Name(#Name, &artFamily_##Name); \
    static void artFamily_##Name()

}  // namespace art
