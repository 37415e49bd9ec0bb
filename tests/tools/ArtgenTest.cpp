// The generated pictures: every name the game asks for exists with its size, atlases fit a phone GPU and
// describe only rectangles inside their sheet, text pairs match, the packer keeps frames apart and fails
// loudly when an atlas overflows, and two runs of artgen write the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/Packer.h"

namespace fs = std::filesystem;

namespace {

const std::string ASSETS = CRUMBELO_ASSET_DIR;

struct Frame {
    int x, y, w, h;
};

std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's IHDR chunk; (0, 0) when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::vector<std::uint8_t> b = readAll(p);
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return {0, 0};
    auto be = [&](size_t o) { return int(b[o] << 24 | b[o + 1] << 16 | b[o + 2] << 8 | b[o + 3]); };
    return {be(16), be(20)};
}

std::map<std::string, Frame> loadAtlas(const std::string& xmlName, std::string* imagePath = nullptr,
                                       const fs::path& dir = ASSETS) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_file((dir / (xmlName + ".xml")).c_str());
    EXPECT_TRUE(ok) << xmlName << ": " << ok.description();
    pugi::xml_node root = doc.child("TextureAtlas");
    if (imagePath) *imagePath = root.attribute("imagePath").as_string();
    std::map<std::string, Frame> frames;
    for (pugi::xml_node s : root.children("SubTexture"))
        frames[s.attribute("name").as_string()] = {s.attribute("x").as_int(), s.attribute("y").as_int(),
                                                   s.attribute("width").as_int(),
                                                   s.attribute("height").as_int()};
    return frames;
}

struct AtlasFiles {
    const char* picture;
    const char* xml;
};
const AtlasFiles ATLASES[] = {
    {"AtlasTextureCommons", "AtlasXmlCommons"},
    {"AtlasTextureGame1", "AtlasTextureGameXml1"},
    {"AtlasTextureGame2", "AtlasTextureGameXml2"},
    {"AtlasTextureGame3", "AtlasTextureGameXml3"},
    {"AtlasTextureGameIcon", "AtlasTextureGameXmlIcon"},
    {"AtlasTextureGameDeco", "AtlasTextureGameXmlDeco"},
    {"AtlasTextureBg", "AtlasXmlBg"},
    {"AdfreeTexture", "AdfreeXml"},
    {"StickerSheetImage", "StickerSheetXml"},
};

struct Wanted {
    const char* xml;
    std::string name;
    int w, h;  // 0: any size
};

std::string numbered(const std::string& prefix, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", i);
    return prefix + buf;
}

// Every frame the game asks for at this stage, with the size other code places it by.
std::vector<Wanted> wantedFrames() {
    std::vector<Wanted> all = {
        {"AtlasXmlCommons", "onSoundBtn0000", 92, 92},
        {"AtlasXmlCommons", "onSoundBtn0001", 92, 92},
        {"AtlasXmlCommons", "offSoundBtn0000", 92, 92},
        {"AtlasXmlCommons", "offSoundBtn0001", 92, 92},
        {"AtlasXmlCommons", "moreGamesM0000", 110, 110},
        {"AtlasXmlCommons", "backBtnS0000", 138, 70},
        {"AtlasXmlCommons", "backBtnS0001", 138, 70},
        {"AtlasXmlBg", "gameT0000", 480, 440},
        {"AtlasXmlBg", "gameB0000", 480, 400},
        {"AtlasXmlBg", "plate0000", 400, 300},
        {"AtlasXmlBg", "intro0000", 480, 800},
        {"AtlasXmlBg", "title0000", 440, 220},
        {"AtlasXmlBg", "title0001", 440, 220},
        {"AtlasXmlBg", "taptostart0000", 300, 64},
        {"AtlasXmlBg", "guideYoppa0000", 170, 240},
        {"AtlasXmlBg", "guideBubble0000", 280, 150},
        {"AtlasXmlBg", "guideTxt0000", 200, 90},
        {"AtlasXmlBg", "guideTxt0001", 200, 90},
        {"AtlasTextureGameXml1", "nextBtn0000", 120, 120},
        {"AtlasTextureGameXml1", "dish0000", 160, 110},
        {"AtlasTextureGameXml1", "tongsB0000", 0, 0},
        {"AtlasTextureGameXml1", "tongsB0001", 0, 0},
        {"AtlasTextureGameXml1", "tongsT0000", 0, 0},
        {"AtlasTextureGameXml1", "tongsT0001", 0, 0},
        {"AtlasTextureGameXml1", "fryDishPotato0000", 110, 70},
        {"AtlasTextureGameXml1", "arrow0000", 70, 90},
        {"AtlasTextureGameXml2", "knife0000", 90, 260},
        {"AtlasTextureGameXml2", "knife0001", 90, 260},
        {"AtlasTextureGameXml3", "pot0000", 300, 200},
        {"AdfreeXml", "adfreeBtn0000", 90, 90},
    };
    for (int k = 0; k < 3; ++k) {
        all.push_back({"AtlasXmlBg", "mPic" + std::to_string(k) + "0000", 440, 170});
        for (int l = 0; l < 2; ++l)
            all.push_back({"AtlasXmlBg", numbered("mTxt" + std::to_string(k), l), 190, 56});
        for (const char* p : {"cMeat", "ccMeat", "cfMeat"})
            all.push_back({"AtlasTextureGameXml1", numbered(p, k), 200, 130});
        all.push_back({"AtlasTextureGameXml1", numbered("fryDishMat", k), 200, 130});
    }
    for (int i = 0; i < 20; ++i) all.push_back({"AtlasTextureGameXml1", numbered("dishMat", i), 120, 80});
    const int counts[5] = {8, 12, 24, 8, 16};
    for (int g = 0; g < 5; ++g)
        for (int i = 0; i < counts[g]; ++i) {
            int side = g == 2 ? 86 : 98;
            all.push_back({"AtlasTextureGameXmlIcon", numbered("icon" + std::to_string(g), i), side, side});
            const std::string deco = g == 0 ? "dish" : g == 3 ? "bottle" : "decoObj" + std::to_string(g);
            all.push_back(
                {g == 0 || g == 3 ? "AtlasXmlBg" : "AtlasTextureGameXmlDeco", numbered(deco, i), 0, 0});
        }
    // The plate's own pictures: cutlets and sauce layers, the fixed fork and knife, the bite stamp and the
    // decoration menu's category icons.
    for (const char* name : {"eatMeat0000", "eatCMeat0000", "eatFMeat0000", "meatSourceB0000",
                             "meatSourceT0000", "cmeatSourceB0000", "cmeatSourceT0000", "fmeatSourceT0000"})
        all.push_back({"AtlasXmlBg", name, 0, 0});
    all.push_back({"AtlasTextureGameXml3", "etcPork0000", 0, 0});
    all.push_back({"AtlasTextureGameXml3", "etcKnife0000", 0, 0});
    all.push_back({"AtlasTextureGameXml1", "eat0000", 0, 0});
    for (int g = 0; g < 5; ++g)
        all.push_back({"AtlasTextureGameXmlIcon", "deco0_" + std::to_string(g) + "0000", 0, 0});
    // The drawing canvas: its sheet of pen shapes and stickers, the palette's thumbnails and the ending's
    // buttons and texts.
    for (int i = 0; i < 20; ++i) {
        all.push_back({"StickerSheetXml", numbered("penObj", i), 0, 0});
        all.push_back({"StickerSheetXml", numbered("stickerObj", i), 0, 0});
        for (const char* p : {"penImg", "colorImg", "stickerImg"})
            all.push_back({"AtlasXmlCommons", numbered(p, i), 108, 108});
    }
    for (int l = 0; l < 2; ++l) {
        for (const char* p : {"talkBox", "eatTxt", "replayBtn", "decoBtn", "bgBtn", "mailBtn", "photoBtn"})
            all.push_back({"AtlasXmlCommons", numbered(p, l), 0, 0});
        for (const char* p : {"penBtn", "drawBtn", "stickerBtn", "eraserBtn", "eraseAllBtn"})
            all.push_back({"AtlasXmlCommons", numbered(p, l), 72, 80});
    }
    return all;
}

TEST(Artgen, EveryNameTheGameAsksForExistsWithItsSize) {
    std::map<std::string, std::map<std::string, Frame>> atlases;
    for (const Wanted& w : wantedFrames()) {
        if (!atlases.count(w.xml)) atlases[w.xml] = loadAtlas(w.xml);
        const auto& frames = atlases[w.xml];
        auto it = frames.find(w.name);
        ASSERT_NE(it, frames.end()) << w.name << " missing from " << w.xml;
        if (w.w) {
            EXPECT_EQ(it->second.w, w.w) << w.name;
            EXPECT_EQ(it->second.h, w.h) << w.name;
        }
    }
}

TEST(Artgen, BitmapsExistWithTheirSizes) {
    struct B {
        const char* name;
        int w, h;
    } bitmaps[] = {{"logo", 480, 800},       {"logo43", 600, 800},    {"logo169", 480, 854},
                   {"logo32", 532, 800},     {"Bgmask_H", 480, 64},   {"PopBg", 440, 300},
                   {"OkBtn0", 180, 70},      {"OkBtn1", 180, 70},     {"LoadingImg", 96, 96},
                   {"GatePanel", 420, 560},  {"GateKey", 96, 72},     {"GateClose", 56, 56},
                   {"AlertPanel", 120, 120}, {"AlertButton", 96, 56}, {"ToastStrip", 64, 64}};
    for (const B& b : bitmaps) {
        auto [w, h] = pngSize(ASSETS + "/" + b.name + ".png");
        EXPECT_EQ(w, b.w) << b.name;
        EXPECT_EQ(h, b.h) << b.name;
    }
    EXPECT_TRUE(fs::exists(ASSETS + "/GodoB.ttf"));
}

TEST(Artgen, AtlasesFitAndDescribeOnlyRectanglesInsideTheirSheet) {
    for (const AtlasFiles& a : ATLASES) {
        std::string imagePath;
        std::map<std::string, Frame> frames = loadAtlas(a.xml, &imagePath);
        EXPECT_EQ(imagePath, std::string(a.picture) + ".png");
        auto [w, h] = pngSize(ASSETS + "/" + imagePath);
        ASSERT_GT(w, 0) << a.picture;
        EXPECT_LE(w, 2048) << a.picture;
        EXPECT_LE(h, 2048) << a.picture;
        EXPECT_FALSE(frames.empty()) << a.xml;
        for (const auto& [name, f] : frames) {
            ASSERT_GE(name.size(), 5u) << name;
            EXPECT_EQ(name.find_first_not_of("0123456789", name.size() - 4), std::string::npos)
                << name << " does not end in four digits";
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= w && f.y + f.h <= h)
                << name << " lies outside " << a.picture;
        }
    }
}

TEST(Artgen, BothLanguagesOfATextPictureHaveTheSameSize) {
    const std::pair<const char*, const char*> pairs[] = {
        {"AtlasXmlBg", "title"}, {"AtlasXmlBg", "guideTxt"}, {"AtlasXmlBg", "mTxt0"},
        {"AtlasXmlBg", "mTxt1"}, {"AtlasXmlBg", "mTxt2"},
    };
    for (auto [xml, prefix] : pairs) {
        auto frames = loadAtlas(xml);
        const Frame& ko = frames.at(std::string(prefix) + "0000");
        const Frame& en = frames.at(std::string(prefix) + "0001");
        EXPECT_EQ(ko.w, en.w) << prefix;
        EXPECT_EQ(ko.h, en.h) << prefix;
    }
}

TEST(Artgen, AuthoredDataFilesAreCopiedUnchanged) {
    fs::path data = fs::path(CRUMBELO_SOURCE_DIR) / "assets" / "data";
    if (!fs::exists(data)) GTEST_SKIP() << "no authored data yet";
    for (const auto& e : fs::recursive_directory_iterator(data)) {
        if (!e.is_regular_file()) continue;
        fs::path copy = fs::path(ASSETS) / e.path().filename();
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_TRUE(readAll(e.path()) == readAll(copy)) << copy << " differs from its source";
    }
}

// ---- The artgen program -------------------------------------------------------------------------------

int runArtgen(const std::string& args, std::string* output = nullptr) {
    fs::path log = fs::temp_directory_path() / ("artgen_test_output_" + std::to_string(::getpid()) + ".txt");
    std::string cmd = std::string("\"") + ARTGEN_PATH + "\" " + args + " > \"" + log.string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    if (output) {
        auto bytes = readAll(log);
        output->assign(bytes.begin(), bytes.end());
    }
    fs::remove(log);
    return rc;
}

TEST(Artgen, TwoRunsWriteTheSameBytes) {
    fs::path base = fs::temp_directory_path() / ("artgen_twice_" + std::to_string(::getpid()));
    fs::path a = base / "a", b = base / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    ASSERT_EQ(runArtgen("--out \"" + a.string() + "\""), 0);
    // Sheets left in the folder by an earlier packing with more sheets go; the game would read them.
    for (const char* stale : {"AtlasTextureBg_1.png", "AtlasXmlBg_1.xml", "AtlasXmlBg_2.xml"})
        std::ofstream(b / stale) << "left from an earlier packing";
    ASSERT_EQ(runArtgen("--out \"" + b.string() + "\""), 0);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(a)) names.insert(e.path().filename().string());
    std::set<std::string> namesB;
    for (const auto& e : fs::directory_iterator(b)) namesB.insert(e.path().filename().string());
    EXPECT_EQ(names, namesB);
    EXPECT_GT(names.size(), 20u);
    for (const std::string& n : names)
        EXPECT_TRUE(readAll(a / n) == readAll(b / n)) << n << " differs between runs";
    fs::remove_all(base);
}

// A frame of an atlas picture as RGBA rows, read back from the written PNG.
std::vector<std::uint32_t> framePixels(const fs::path& dir, const AtlasFiles& atlas,
                                       const std::string& name) {
    const std::map<std::string, Frame> frames = loadAtlas(atlas.xml, nullptr, dir);
    auto it = frames.find(name);
    if (it == frames.end()) {
        ADD_FAILURE() << name << " missing from " << (dir / atlas.xml).string();
        return {};
    }
    cairo_surface_t* sheet =
        cairo_image_surface_create_from_png((dir / (std::string(atlas.picture) + ".png")).c_str());
    std::vector<std::uint32_t> out;
    if (cairo_surface_status(sheet) == CAIRO_STATUS_SUCCESS) {
        const auto* data = cairo_image_surface_get_data(sheet);
        const int stride = cairo_image_surface_get_stride(sheet);
        const Frame& f = it->second;
        for (int y = f.y; y < f.y + f.h; ++y)
            for (int x = f.x; x < f.x + f.w; ++x)
                out.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    } else {
        ADD_FAILURE() << "cannot read " << atlas.picture;
    }
    cairo_surface_destroy(sheet);
    return out;
}

// The rows of a logo bitmap below the maker's wordmark (which ends 70 units under the middle of the
// rays, at 46 % of the height), as RGBA.
std::vector<std::uint32_t> underTheWordmark(const fs::path& png) {
    std::vector<std::uint32_t> out;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const auto* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        for (int y = static_cast<int>(h * 0.46) + 72; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    } else {
        ADD_FAILURE() << "cannot read " << png;
    }
    cairo_surface_destroy(s);
    return out;
}

// A picture that serves both languages holds no words: drawn again with no fonts at all (every word turns
// into boxes) it comes out exactly the same, while a text picture does not.
TEST(Artgen, PicturesSharedByBothLanguagesHoldNoWords) {
    fs::path base = fs::temp_directory_path() / ("artgen_nofonts_" + std::to_string(::getpid()));
    fs::path out = base / "out";
    fs::create_directories(out);
    const fs::path conf = base / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (base / "cache").string()
                        << "</cachedir></fontconfig>\n";
    const std::string cmd = "FONTCONFIG_FILE=\"" + conf.string() + "\" \"" + ARTGEN_PATH + "\" --out \"" +
                            out.string() + "\" > \"" + (base / "log.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const AtlasFiles bg = ATLASES[6], commons = ATLASES[0];
    ASSERT_STREQ(bg.picture, "AtlasTextureBg");
    ASSERT_STREQ(commons.picture, "AtlasTextureCommons");
    EXPECT_NE(framePixels(ASSETS, bg, "title0001"), framePixels(out, bg, "title0001"))
        << "the fonts were not taken away: this check cannot see words";
    // The curry box, the ad-free button and badge, and pictures of the simulated ads and the maker's logo
    // (one each for every language) are pictures too.
    const AtlasFiles game3 = ATLASES[3], adfree = ATLASES[7];
    ASSERT_STREQ(game3.picture, "AtlasTextureGame3");
    ASSERT_STREQ(adfree.picture, "AdfreeTexture");
    for (auto [atlas, name] : {std::pair{bg, "taptostart0000"}, std::pair{commons, "moreGamesM0000"},
                               std::pair{game3, "curryBox0000"}, std::pair{adfree, "evtBtn0000"},
                               std::pair{adfree, "adfreeBtn0000"}}) {
        const auto shipped = framePixels(ASSETS, atlas, name);
        EXPECT_FALSE(shipped.empty()) << name;
        EXPECT_TRUE(shipped == framePixels(out, atlas, name)) << name << " has words in it";
    }
    for (const char* name : {"SimAdBanner", "SimAdBox", "SimAdFull", "GatePanel", "GateKey", "GateClose",
                             "AlertPanel", "AlertButton", "ToastStrip"}) {
        const auto shipped = readAll(fs::path(ASSETS) / (std::string(name) + ".png"));
        EXPECT_FALSE(shipped.empty()) << name;
        EXPECT_TRUE(shipped == readAll(out / (std::string(name) + ".png"))) << name << " has words in it";
    }
    // The logo carries the maker's name, a wordmark that stays as it is in every language; what lies
    // under it is a picture.
    for (const char* name : {"logo", "logo43", "logo169", "logo32"}) {
        const auto shipped = underTheWordmark(fs::path(ASSETS) / (std::string(name) + ".png"));
        EXPECT_FALSE(shipped.empty()) << name;
        EXPECT_TRUE(shipped == underTheWordmark(out / (std::string(name) + ".png"))) << name << " has words";
    }
    fs::remove_all(base);
}

// The web service's house-ad banners and exit icons are asked for without a language, so they hold no
// words either: drawn again with no fonts they come out the same, while its offers (one per language) do
// not.
TEST(Artgen, TheServicesPicturesAskedForWithoutALanguageHoldNoWords) {
    fs::path base = fs::temp_directory_path() / ("artgen_service_nofonts_" + std::to_string(::getpid()));
    fs::path out = base / "out";
    fs::create_directories(out);
    const fs::path conf = base / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (base / "cache").string()
                        << "</cachedir></fontconfig>\n";
    const std::string cmd = "FONTCONFIG_FILE=\"" + conf.string() + "\" \"" + ARTGEN_SERVICE_PATH +
                            "\" --out \"" + out.string() + "\" > \"" + (base / "log.txt").string() +
                            "\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const fs::path shipped = fs::path(ASSETS) / "service";
    EXPECT_FALSE(readAll(shipped / "offer_dumpling_install_en.png") ==
                 readAll(out / "offer_dumpling_install_en.png"))
        << "the fonts were not taken away: this check cannot see words";
    for (const char* code : {"m0101", "m0102", "m0103", "m0104"})
        for (const char* kind : {"housead_", "icon_"}) {
            const std::string name = std::string(kind) + code + ".png";
            const auto picture = readAll(shipped / name);
            EXPECT_FALSE(picture.empty()) << name;
            EXPECT_TRUE(picture == readAll(out / name)) << name << " has words in it";
        }
    fs::remove_all(base);
}

TEST(Artgen, BadCommandLinesFailWithAMessage) {
    std::string out;
    EXPECT_NE(runArtgen("--bogus", &out), 0);
    EXPECT_NE(out.find("usage"), std::string::npos) << out;
    EXPECT_NE(runArtgen("", &out), 0);
    EXPECT_NE(out.find("--out"), std::string::npos) << out;
    // A file where the output folder should be: the first write fails and names the path.
    fs::path blocker = fs::temp_directory_path() / ("artgen_blocker_" + std::to_string(::getpid()));
    std::ofstream(blocker) << "x";
    EXPECT_NE(runArtgen("--out \"" + blocker.string() + "\"", &out), 0);
    EXPECT_NE(out.find("cannot write"), std::string::npos) << out;
    fs::remove(blocker);
}

// ---- The packer ---------------------------------------------------------------------------------------

art::Picture solid(const std::string& name, int w, int h, double r, double g, double b) {
    return art::Picture{name, w, h, [r, g, b](cairo_t* cr, int, int) {
                            cairo_set_source_rgb(cr, r, g, b);
                            cairo_paint(cr);
                        }};
}

TEST(ArtgenPacker, FramesNeverTouchAndTheSheetIsASmallPowerOfTwo) {
    std::vector<art::Picture> frames;
    for (int i = 0; i < 30; ++i)
        frames.push_back(solid("f" + std::to_string(1000 + i), 20 + i * 3, 60 - i, 1, 0, 0));
    art::PackedAtlas p = art::packFrames("Test", frames);
    EXPECT_EQ(p.width & (p.width - 1), 0);
    EXPECT_EQ(p.height & (p.height - 1), 0);
    const int pad = art::ATLAS_PADDING;
    long need = 0;
    for (const art::Picture& f : frames) need += long(f.w + 2 * pad) * (f.h + 2 * pad);
    // The smallest power-of-two sheet that holds them: never twice the area the frames need.
    EXPECT_LT(long(p.width) * p.height, 2 * need);
    for (size_t i = 0; i < p.frames.size(); ++i)
        for (size_t j = i + 1; j < p.frames.size(); ++j) {
            const auto &a = p.frames[i], &b = p.frames[j];
            bool apart = a.x + a.w + 2 * pad <= b.x || b.x + b.w + 2 * pad <= a.x ||
                         a.y + a.h + 2 * pad <= b.y || b.y + b.h + 2 * pad <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " are closer than twice the padding";
        }
}

TEST(ArtgenPacker, EdgesAreExtrudedIntoThePadding) {
    std::vector<art::Picture> frames = {solid("red0000", 10, 10, 1, 0, 0),
                                        solid("blue0000", 10, 10, 0, 0, 1)};
    art::PackedAtlas p = art::packFrames("Test", frames);
    cairo_surface_t* sheet = art::composeAtlas(p, frames);
    const auto* data = cairo_image_surface_get_data(sheet);
    int stride = cairo_image_surface_get_stride(sheet);
    auto px = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    };
    for (const art::PackedFrame& f : p.frames) {
        std::uint32_t inside = px(f.x, f.y);
        EXPECT_EQ(inside >> 24, 0xFFu) << f.name;
        // One and two pixels out on the left and top repeat the border pixel.
        EXPECT_EQ(px(f.x - 1, f.y), inside) << f.name;
        EXPECT_EQ(px(f.x - art::ATLAS_PADDING, f.y), inside) << f.name;
        EXPECT_EQ(px(f.x, f.y - 1), inside) << f.name;
        EXPECT_EQ(px(f.x + f.w + 1, f.y + f.h + 1), px(f.x + f.w - 1, f.y + f.h - 1)) << f.name;
    }
    cairo_surface_destroy(sheet);
}

TEST(ArtgenPacker, AnAtlasThatCannotFitFailsNamingIt) {
    std::vector<art::Picture> frames = {solid("a0000", 1500, 1500, 1, 0, 0),
                                        solid("b0000", 1500, 1500, 0, 1, 0)};
    try {
        art::packFrames("GameDeco", frames);
        FAIL() << "packing two 1500 px frames into 2048 px must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("GameDeco"), std::string::npos) << e.what();
    }
}

TEST(ArtgenPacker, AtTwiceTheResolutionFramesDoubleAndSplitOverSheetsThatStayWithinTheLimit) {
    // Twelve 300 x 300 frames at scale 2 are 600 px each: too many for one 1024² sheet, so they go over
    // several, each frame once, in name order, every sheet within the limit.
    std::vector<art::Picture> frames;
    for (int i = 0; i < 12; ++i) frames.push_back(solid(art::frameName("big", i), 300, 300, 0, 0, 1));
    std::vector<art::PackedPage> pages = art::packPages("Test", frames, 2, 1024);
    ASSERT_GT(pages.size(), 1u);
    std::vector<size_t> seen;
    for (const art::PackedPage& page : pages) {
        EXPECT_LE(page.atlas.width, 1024);
        EXPECT_LE(page.atlas.height, 1024);
        ASSERT_EQ(page.atlas.frames.size(), page.frames.size());
        for (size_t k = 0; k < page.frames.size(); ++k) {
            EXPECT_EQ(page.atlas.frames[k].name, frames[page.frames[k]].name);
            EXPECT_EQ(page.atlas.frames[k].w, 600);
            EXPECT_EQ(page.atlas.frames[k].h, 600);
            seen.push_back(page.frames[k]);
        }
    }
    ASSERT_EQ(seen.size(), frames.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i) << "frames keep their name order";
    // What fits one sheet stays on one, as at scale 1.
    EXPECT_EQ(art::packPages("Test", {frames[0], frames[1]}, 2, 2048).size(), 1u);
    // A frame larger than a sheet fails naming it.
    try {
        art::packPages("GameDeco", {solid("huge0000", 1100, 100, 1, 0, 0)}, 2, 2048);
        FAIL() << "a 2200 px frame cannot fit a 2048 px sheet";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("huge0000"), std::string::npos) << e.what();
    }
}

TEST(ArtgenPacker, APictureAtScaleTwoIsTheSameDrawingWithTwiceThePixels) {
    // A circle of radius 20 in a 50 x 50 picture: at scale 2 the surface is 100 x 100 and the disc covers
    // four times the pixels, its edge a single pixel wide as at scale 1.
    art::Picture disc{"disc0000", 50, 50, [](cairo_t* cr, int w, int h) {
                          cairo_arc(cr, w / 2.0, h / 2.0, 20, 0, 6.2832);
                          cairo_set_source_rgb(cr, 1, 0, 0);
                          cairo_fill(cr);
                      }};
    long opaque[3] = {}, partial[3] = {};
    for (int scale : {1, 2}) {
        cairo_surface_t* s = art::renderPicture(disc, scale);
        ASSERT_EQ(cairo_image_surface_get_width(s), 50 * scale);
        ASSERT_EQ(cairo_image_surface_get_height(s), 50 * scale);
        const auto* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < 50 * scale; ++y)
            for (int x = 0; x < 50 * scale; ++x) {
                unsigned a = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) >> 24;
                opaque[scale] += a == 255;
                partial[scale] += a > 0 && a < 255;
            }
        cairo_surface_destroy(s);
    }
    EXPECT_NEAR(double(opaque[2]) / double(opaque[1]), 4.0, 0.2);
    EXPECT_NEAR(double(partial[2]) / double(partial[1]), 2.0, 0.5) << "the edge is as thin in pixels";
}

}  // namespace

TEST(ArtgenPacker, FramesShownByTheSameScreensShareSheetsOfTheirOwn) {
    // Six small frames that would all fit one sheet, in three groups (and one frame of no known group):
    // every group gets sheets of its own, in group order, the unknown frame last; each frame once.
    std::vector<art::Picture> frames;
    for (int i = 0; i < 7; ++i) frames.push_back(solid(art::frameName("f", i), 40, 40, 1, 0, 0));
    const std::vector<int> group = {2, 0, 2, -1, 0, 1, 1};
    std::vector<art::PackedPage> pages = art::packPagesByScreen("Test", frames, group, 2);
    ASSERT_EQ(pages.size(), 4u);
    const std::vector<std::vector<size_t>> expected = {{1, 4}, {5, 6}, {0, 2}, {3}};
    for (size_t k = 0; k < pages.size(); ++k) {
        EXPECT_EQ(pages[k].frames, expected[k]) << "sheet " << k;
        ASSERT_EQ(pages[k].atlas.frames.size(), pages[k].frames.size());
        for (size_t j = 0; j < pages[k].frames.size(); ++j) {
            EXPECT_EQ(pages[k].atlas.frames[j].name, frames[pages[k].frames[j]].name);
            EXPECT_EQ(pages[k].atlas.frames[j].w, 80) << "the logical size doubles, as without groups";
        }
        EXPECT_LE(pages[k].atlas.width, 256) << "a group's sheet is as small as its frames allow";
    }
    // A group too big for one sheet goes over several, as without groups; a wrong count of groups fails.
    std::vector<art::Picture> big;
    for (int i = 0; i < 12; ++i) big.push_back(solid(art::frameName("big", i), 300, 300, 0, 0, 1));
    EXPECT_GT(art::packPagesByScreen("Test", big, std::vector<int>(12, 0), 2, 1024).size(), 1u);
    EXPECT_THROW(art::packPagesByScreen("Test", big, {0}, 2), std::runtime_error);
}

TEST(ArtgenPacker, EveryScreenDrawsAnAtlasFromItsOwnSheetsWithTheFramesItSharesCopiedOntoThem) {
    // The kitchen's wall is shown by three screens; the board and its knife by the first two, the pot by
    // the third alone, a frame nobody was seen to show by none. The first two screens show nearly the
    // same frames and share sheets; the third's frames would cost them more than the spare, so it has
    // sheets of its own, with a copy of the wall.
    const std::vector<art::Picture> frames = {
        solid("wall0000", 200, 200, 1, 0, 0), solid("board0000", 100, 80, 0, 1, 0),
        solid("knife0000", 20, 80, 0, 0, 1), solid("pot0000", 150, 150, 1, 1, 0),
        solid("lost0000", 10, 10, 1, 0, 1)};
    using On = art::ShownOn;
    const std::vector<std::vector<On>> shownBy = {{{"scene 1", 1, 1}, {"scene 2", 1, 1}, {"scene 3", 1, 1}},
                                                  {{"scene 1", 5, 5}, {"scene 2", 5, 5}},
                                                  {{"scene 2", 6, 6}},
                                                  {{"scene 3", 4, 4}},
                                                  {}};
    const std::vector<std::string> order = {"scene 1", "scene 2", "scene 3"};
    std::vector<art::PackedPage> pages = art::packPagesForViews("Test", frames, shownBy, order, 2);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].views, (std::vector<std::string>{"scene 1", "scene 2"}));
    EXPECT_EQ(pages[0].frames, (std::vector<size_t>{0, 1, 2}));  // in the drawing order
    EXPECT_EQ(pages[1].views, (std::vector<std::string>{"scene 3"}));
    EXPECT_EQ(pages[1].frames, (std::vector<size_t>{0, 3}));  // the wall copied
    EXPECT_TRUE(pages[2].views.empty());
    EXPECT_EQ(pages[2].frames, (std::vector<size_t>{4}));
    for (const art::PackedPage& page : pages)
        for (size_t j = 0; j < page.frames.size(); ++j) {
            EXPECT_EQ(page.atlas.frames[j].name, frames[page.frames[j]].name);
            EXPECT_EQ(page.atlas.frames[j].w, frames[page.frames[j]].w * 2);
        }
    // The sheets name their screens in the description; a sheet of no screen names none.
    const std::string xml = art::atlasXml("Test@2x_1.png", pages[1].atlas, pages[1].views);
    EXPECT_NE(xml.find("<TextureAtlas imagePath=\"Test@2x_1.png\" views=\"scene 3\">"), std::string::npos)
        << xml;
    EXPECT_EQ(art::atlasXml("Test@2x_2.png", pages[2].atlas).find("views"), std::string::npos);
    // With no spare every screen keeps to its own frames.
    EXPECT_EQ(art::packPagesForViews("Test", frames, shownBy, order, 2, art::ATLAS_MAX, 0).size(), 4u);
    EXPECT_THROW(art::packPagesForViews("Test", frames, {}, order, 2), std::runtime_error);
}

TEST(ArtgenPacker, AScreenWhoseFramesNeedTwoSheetsDrawsAllOfTheFirstsBeforeTheSeconds) {
    // One screen, too much for one 1024² sheet at scale 2: twelve 200 x 200 frames in its drawing order,
    // where the pieces and their bubbles (places 10 to 40, one object after the other) interleave, and a
    // clip's four frames share one place. A sheet ends only where every frame on it is drawn before every
    // frame after it, so the screen turns from sheet to sheet once each.
    std::vector<art::Picture> frames;
    std::vector<std::vector<art::ShownOn>> shownBy;
    auto add = [&](const std::string& name, long first, long last) {
        frames.push_back(solid(name, 200, 200, 0, 0, 1));
        shownBy.push_back({{"scene 9", first, last}});
    };
    add("wall0000", 1, 1);
    add("fryer0000", 2, 2);
    add("piece0000", 10, 40);
    add("piece0001", 10, 40);
    add("bubble0000", 11, 41);
    add("bubble0001", 11, 41);
    for (int i = 0; i < 4; ++i) add(art::frameName("spin", i), 50, 50);
    add("finger0000", 60, 60);
    add("hint0000", 61, 61);
    std::vector<art::PackedPage> pages =
        art::packPagesForViews("Test", frames, shownBy, {"scene 9"}, 2, 1024);
    ASSERT_GT(pages.size(), 1u);
    std::vector<size_t> seen;
    for (size_t k = 0; k < pages.size(); ++k) {
        EXPECT_LE(pages[k].atlas.width, 1024);
        EXPECT_LE(pages[k].atlas.height, 1024);
        EXPECT_EQ(pages[k].views, std::vector<std::string>{"scene 9"});
        seen.insert(seen.end(), pages[k].frames.begin(), pages[k].frames.end());
        if (k == 0) continue;
        long latest = 0, earliest = 1000;
        for (size_t i : pages[k - 1].frames) latest = std::max(latest, shownBy[i][0].last);
        for (size_t i : pages[k].frames) earliest = std::min(earliest, shownBy[i][0].first);
        EXPECT_LT(latest, earliest) << "sheet " << k - 1 << " ends inside the drawing of sheet " << k;
    }
    std::vector<size_t> all(frames.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    EXPECT_EQ(seen, all) << "each frame once, in the drawing order";
}
