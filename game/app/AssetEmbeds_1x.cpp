// The built-in asset names and kinds.
#include "game/app/AssetEmbeds_1x.h"

#include <algorithm>

// Pairs each built-in asset name with its kind and turns a kind into a file extension. In
// Assets.cpp, fileOf cuts any "@2x" part off the name, passes the rest to kindOf, and gives the
// extension of that kind to the file search. A name absent from the list therefore throws there
// before the search, even if a file of that name exists. The list is the only state, and it is
// constant once built.
const std::vector<AssetEmbed>& AssetEmbeds_1x::table() {
    // Built on the first call, which C++ makes safe between threads, and kept until exit, so the
    // returned reference stays valid.
    static const std::vector<AssetEmbed> embeds = {
        {"logo", AssetKind::Bitmap},
        {"logo43", AssetKind::Bitmap},
        {"logo169", AssetKind::Bitmap},
        {"logo32", AssetKind::Bitmap},
        {"Bgmask_H", AssetKind::Bitmap},
        {"AtlasTextureCommons", AssetKind::Bitmap},
        {"AtlasXmlCommons", AssetKind::Xml},
        {"AtlasTextureGame1", AssetKind::Bitmap},
        {"AtlasTextureGameXml1", AssetKind::Xml},
        {"AtlasTextureGame2", AssetKind::Bitmap},
        {"AtlasTextureGameXml2", AssetKind::Xml},
        {"AtlasTextureGame3", AssetKind::Bitmap},
        {"AtlasTextureGameXml3", AssetKind::Xml},
        {"AtlasTextureGameIcon", AssetKind::Bitmap},
        {"AtlasTextureGameXmlIcon", AssetKind::Xml},
        {"AtlasTextureGameDeco", AssetKind::Bitmap},
        {"AtlasTextureGameXmlDeco", AssetKind::Xml},
        {"AtlasTextureBg", AssetKind::Bitmap},
        {"AtlasXmlBg", AssetKind::Xml},
        {"AdfreeTexture", AssetKind::Bitmap},
        {"AdfreeXml", AssetKind::Xml},
        {"StickerSheetImage", AssetKind::Bitmap},
        {"StickerSheetXml", AssetKind::Xml},
        {"PopBg", AssetKind::Bitmap},
        {"OkBtn0", AssetKind::Bitmap},
        {"OkBtn1", AssetKind::Bitmap},
        {"LoadingImg", AssetKind::Bitmap},
        // The parental gate of the children's-app setting.
        {"GatePanel", AssetKind::Bitmap},
        {"GateKey", AssetKind::Bitmap},
        {"GateClose", AssetKind::Bitmap},
        // The game's own alert dialog (where the device has none) and the toasts' strips.
        {"AlertPanel", AssetKind::Bitmap},
        {"AlertButton", AssetKind::Bitmap},
        {"ToastStrip", AssetKind::Bitmap},
        {"exitBg0005", AssetKind::Bitmap},
        {"exitBg0006", AssetKind::Bitmap},
        {"exitOk0001", AssetKind::Bitmap},
        {"exitOk0002", AssetKind::Bitmap},
        {"exitCancel0001", AssetKind::Bitmap},
        {"exitCancel0002", AssetKind::Bitmap},
        {"SimAdBanner", AssetKind::Bitmap},
        {"SimAdBox", AssetKind::Bitmap},
        {"SimAdFull", AssetKind::Bitmap},
        {"ParticleImg0", AssetKind::Bitmap},
        {"ParticleConfig0", AssetKind::Xml},
        {"ParticleImg1", AssetKind::Bitmap},
        {"ParticleConfig1", AssetKind::Xml},
        {"AdfreeeConfig", AssetKind::Xml},
        {"AdfreeeConfig1", AssetKind::Xml},
        {"AdfreeeConfig2", AssetKind::Xml},
        {"AniTexture0", AssetKind::Bitmap},
        {"AniTextureXml0", AssetKind::Xml},
        {"AniSkeletonXml0", AssetKind::Xml},
        // Not of the phone build: the bars of a stage kept in its shape (desktop window, web page).
        {"LetterboxWall", AssetKind::Bitmap},
        {"LetterboxTable", AssetKind::Bitmap},
        {"GodoB", AssetKind::Font},
    };
    return embeds;
}

// Scans the list in order for an exact, case-sensitive match: "logo" does not match "logo43", and
// "AtlasXmlBg@2x" finds nothing until the caller shortens it to "AtlasXmlBg". Of duplicate names
// the first would win.
std::optional<AssetKind> AssetEmbeds_1x::kindOf(const std::string& name) {
    const auto& t = table();
    auto it = std::find_if(t.begin(), t.end(), [&](const AssetEmbed& e) { return e.name == name; });
    if (it == t.end()) return std::nullopt;
    return it->kind;
}

// The extension has no leading dot and is a string literal, so callers never free it.
const char* AssetEmbeds_1x::extension(AssetKind kind) {
    switch (kind) {
        case AssetKind::Bitmap:
            // Assets.cpp also spells out "png" and "xml" for its "@2x" lookups, so a change here
            // alone would split the two scales.
            return "png";
        case AssetKind::Xml:
            return "xml";
        case AssetKind::Font:
            return "ttf";
    }
    // Reached only by a value outside the three named kinds.
    return "";
}
