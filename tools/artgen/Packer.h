// Renders pictures and packs the frames of one atlas into the smallest power-of-two sheet that holds them,
// with padding and extruded edges so linear filtering never bleeds a neighbour in.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "tools/artgen/Art.h"

namespace art {

constexpr int ATLAS_PADDING = 2;  // transparent-free gap around each frame, filled by the extrusion
constexpr int ATLAS_MAX = 2048;   // largest sheet a phone GPU is sure to take

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackedAtlas {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames;  // in the order of the input (name order)
};

// Places the frames; throws std::runtime_error naming the atlas when they do not fit in 2048 × 2048.
PackedAtlas packFrames(const std::string& atlasName, const std::vector<Picture>& frames);

// Draws one picture into a new ARGB32 surface (caller destroys it).
cairo_surface_t* renderPicture(const Picture& pic);

// Draws every frame into the sheet at its packed place and extrudes its border pixels into the padding.
cairo_surface_t* composeAtlas(const PackedAtlas& packed, const std::vector<Picture>& frames);

// The common atlas description for the packed sheet.
std::string atlasXml(const std::string& imagePath, const PackedAtlas& packed);

}  // namespace art
