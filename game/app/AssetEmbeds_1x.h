// The table of the game's built-in assets at scale factor 1: every name the game looks up and what
// kind of asset it is. The files themselves are generated at build time into the assets folder.
#pragma once
#include <optional>
#include <string>
#include <vector>

enum class AssetKind { Bitmap, Xml, Font };

struct AssetEmbed {
    std::string name;
    AssetKind kind;
};

class AssetEmbeds_1x {
public:
    static const std::vector<AssetEmbed>& table();
    static std::optional<AssetKind> kindOf(const std::string& name);
    // File extension of a kind ("png", "xml", "ttf").
    static const char* extension(AssetKind kind);
};
