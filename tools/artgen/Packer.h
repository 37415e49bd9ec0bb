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

// Places the frames (scaled by `scale`: the sheet of pictures drawn at twice the resolution packs frames
// of twice the size); throws std::runtime_error naming the atlas when they do not fit in 2048 × 2048.
PackedAtlas packFrames(const std::string& atlasName, const std::vector<Picture>& frames, int scale = 1);

// Like packFrames, but frames that do not fit one sheet of maxSide² go on further sheets, in name order
// (so the frames of one animation stay together). Every page lists the indices of its frames.
struct PackedPage {
    PackedAtlas atlas;
    std::vector<size_t> frames;      // indices into the input
    std::vector<std::string> views;  // the screens it is drawn for (packPagesForViews); empty: any
};
// With `anySide` a sheet's sides may also be any multiple of 256, not only powers of two (every GPU the
// game runs on takes such textures: clamped at the edges, no mipmaps), so a group's sheet wastes less.
std::vector<PackedPage> packPages(const std::string& atlasName, const std::vector<Picture>& frames, int scale,
                                  int maxSide = ATLAS_MAX, bool anySide = false);

// Like packPages, but frames are kept in groups: `group[i]` is the group of frame i (artgen's groups: the
// frames shown by the same set of screens), -1 where none is known. Every group starts sheets of its own,
// in the order of the group numbers (the unknown frames last), each group's frames in name order, on
// sheets of any multiple of 256 (anySide above); so a screen in view needs the sheets of the groups it
// shows, not the neighbours' that happened to follow its frames in name order.
std::vector<PackedPage> packPagesByScreen(const std::string& atlasName, const std::vector<Picture>& frames,
                                          const std::vector<int>& group, int scale, int maxSide = ATLAS_MAX);

// A screen that shows a frame, with the earliest and the latest place in its drawing order the frame was
// drawn at (several objects may show one frame); `still`: only as a frame of a stopped clip, one frame of
// its sequence shown at a time (a dish the child picked).
struct ShownOn {
    std::string view;
    long first = 0, last = 0;
    bool still = false;
};
// The sheets drawn at twice the resolution, packed by the screens ("views") that show each frame
// (`shownBy[i]`: the screens that show frame i; empty where none is known).
// Screens whose frames mostly coincide form a cluster: the cluster's sheets hold the union of their frames
// as long as no screen of it needs more than `spare` (a fraction) beyond its own frames and the union
// needs no more sheets than its largest screen alone. A frame shown by several clusters is copied onto
// the sheets of each, so a screen in view draws each atlas from its own cluster's sheets: from one where
// its frames fit one sheet, and where they need more, in the drawing order (the frames drawn first on the
// first sheet), cut between two sheets only where every screen of the cluster has drawn all of the first's
// frames before any of the second's, so such a screen turns from one sheet to the next once. A sequence
// shown one frame at a time (`still` on every screen of the cluster) of a quarter sheet or more goes last,
// on sheets of its own where it must: a screen then keeps the sheet of the frame it shows, at one turn
// more (the sheet of the rest, the frame's, the rest again). Every page names
// its cluster's views, in `viewOrder` (clusters too go in that order); the frames no screen was seen to show
// go last, on sheets of no view, in name order. Sheets of any multiple of 256 (anySide above).
std::vector<PackedPage> packPagesForViews(const std::string& atlasName, const std::vector<Picture>& frames,
                                          const std::vector<std::vector<ShownOn>>& shownBy,
                                          const std::vector<std::string>& viewOrder, int scale,
                                          int maxSide = ATLAS_MAX, double spare = 0.25);

// Draws one picture into a new ARGB32 surface of scale × its size (caller destroys it); the drawing
// works in the picture's own units whatever the scale (cairo's device scale).
cairo_surface_t* renderPicture(const Picture& pic, int scale = 1);

// Draws every frame into the sheet at its packed place and extrudes its border pixels into the padding.
// `frames` are the pictures of the packed frames, in the same order.
cairo_surface_t* composeAtlas(const PackedAtlas& packed, const std::vector<const Picture*>& frames,
                              int scale = 1);
cairo_surface_t* composeAtlas(const PackedAtlas& packed, const std::vector<Picture>& frames);

// The common atlas description for the packed sheet; `views`, when given, go on its root
// (views="scene 3;scene 14": the screens the sheet is drawn for, whose frames other sheets may copy).
std::string atlasXml(const std::string& imagePath, const PackedAtlas& packed,
                     const std::vector<std::string>& views = {});

}  // namespace art
