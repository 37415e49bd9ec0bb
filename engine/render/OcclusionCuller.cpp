// Which objects of a frame lie under opaque ones drawn after them.
#include "engine/render/OcclusionCuller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/display/Container.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
// Whether the matrix keeps rectangles upright (any scale, flips and quarter turns).
bool upright(const Matrix& m) {
    return (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0);
}

double area(const Rect& r) {
    return r.isEmpty() ? 0.0 : double(r.width) * double(r.height);
}

// The most clips a partly covered solid rectangle is drawn in (a palette's shade around its twenty
// swatches); each is a few triangles more in the same batch.
constexpr size_t MAX_SOLID_PIECES = 48;

std::uint32_t nextPass() {
    static std::uint32_t pass = 0;
    if (++pass == 0) pass = 1;
    return pass;
}
}  // namespace

OcclusionCuller::OcclusionCuller() {
    _entries.reserve(2048);
    _covers.reserve(512);
    _pieces.reserve(512);  // at most MAX_PIECES, each cut in four
    _next.reserve(512);
    _cuts.reserve(256);
}

std::uint32_t OcclusionCuller::cull(DisplayObject& root, const Matrix& base, const Rect* clip,
                                    int targetWidth, int targetHeight, DisplayObject* above,
                                    const Matrix& aboveBase) {
    _fillBefore = _fillAfter = 0;
    _hidden = _cutObjects = 0;
    _cuts.clear();
    if ((!_enabled && !_measureFill) || targetWidth <= 0 || targetHeight <= 0) return 0;
    _target = Box{0, 0, targetWidth, targetHeight};
    _entries.clear();
    _covers.clear();
    const Rect target{0, 0, float(targetWidth), float(targetHeight)};
    if (above && _enabled) {
        // All of it is drawn after all of this: whatever of it is opaque hides.
        walk(*above, aboveBase, 1.f, int(BlendMode::Normal), target, true);
        for (const Entry& en : _entries)
            if (en.end < 0 && !en.cover.empty()) _covers.push_back(en.cover);
        _entries.clear();
    }
    walk(root, base, 1.f, int(BlendMode::Normal), clip ? clip->intersected(target) : target, true);

    // Back to front: each object is hidden where what is drawn after it covers it, then covers its part.
    std::vector<Entry>& e = _entries;
    for (size_t i = e.size(); i-- > 0;) {
        Entry& en = e[i];
        if (en.end >= 0) {
            // A container is left out whole when all it draws is.
            bool all = size_t(en.end) > i + 1;
            for (size_t j = i + 1; j < size_t(en.end) && all; j = e[j].end >= 0 ? size_t(e[j].end) : j + 1)
                all = e[j].hidden;
            en.hidden = all;
            continue;
        }
        if (_enabled && en.hideable) {
            uncovered(en.bounds);
            en.hidden = _pieces.empty();
            if (!en.hidden && en.solid) {
                // A solid rectangle partly covered is drawn only over what shows: within the clip of each
                // piece left (a popup's shade around the popup, a palette's around its swatches), or of
                // their bounds. Not a picture: cut on the CPU, its texture coordinates at the new corners
                // would come out a hair different, and so, now and then, would a pixel.
                long left = 0;
                Box keep = _pieces[0];
                for (const Box& p : _pieces) {
                    left += p.area();
                    keep = Box{std::min(keep.l, p.l), std::min(keep.t, p.t), std::max(keep.r, p.r),
                               std::max(keep.b, p.b)};
                }
                const double all = double(en.bounds.area());
                auto add = [&](const Box& b) {
                    _cuts.push_back(Rect{float(b.l), float(b.t), float(b.r - b.l), float(b.b - b.t)});
                };
                en.cut = int(_cuts.size());
                if (_pieces.size() <= MAX_SOLID_PIECES && double(left) < 0.85 * all) {
                    for (const Box& p : _pieces) add(p);
                    en.cuts = int(_pieces.size());
                } else if (double(keep.area()) < 0.85 * all) {
                    add(keep);
                    en.cuts = 1;
                } else {
                    en.cut = -1;
                }
            }
        }
        if (!en.hidden && !en.cover.empty()) _covers.push_back(en.cover);
    }
    if (_measureFill)
        for (const Entry& en : e)
            if (en.end < 0) {
                _fillBefore += area(en.fill);
                if (en.hidden) continue;
                if (en.cut < 0) _fillAfter += area(en.fill);
                for (int k = 0; k < (en.cut < 0 ? 0 : en.cuts); ++k)
                    _fillAfter += area(en.fill.intersected(_cuts[size_t(en.cut + k)]));
            }
    if (!_enabled) return 0;
    // Mark the outermost of what is hidden, and what is drawn within a clip; hidden pictures still count
    // as drawn (their textures stay in as they would have).
    const std::uint32_t pass = nextPass();
    bool any = false;
    for (size_t i = 0; i < e.size();) {
        Entry& en = e[i];
        if (!en.hidden) {
            if (en.cut >= 0) en.object->hideInPass(pass, en.cut, en.cuts), any = true, ++_cutObjects;
            ++i;
            continue;
        }
        en.object->hideInPass(pass);
        any = true;
        const size_t end = en.end >= 0 ? size_t(en.end) : i + 1;
        for (size_t j = i; j < end; ++j) {
            if (e[j].touched) e[j].touched->source()->textureForDraw();
            if (e[j].end < 0) ++_hidden;
        }
        i = end;
    }
    return any ? pass : 0;
}

namespace {
// Every pixel a drawing within `r` may touch (each one it overlaps: the rasteriser fills those whose
// centre lies inside), and every pixel whose centre lies inside `r` by more than a rasteriser's rounding.
struct Pixels {
    static int down(float v) { return int(std::floor(v)); }
    static int up(float v) { return int(std::ceil(v)); }
};
constexpr float MARGIN = 1.f / 128;
}  // namespace

void OcclusionCuller::walk(DisplayObject& object, const Matrix& parent, float parentAlpha, int parentBlend,
                           const Rect& parentClip, bool mayCover) {
    // As DisplayObject::renderWithState draws it.
    if (!object.visible() || object.alpha() <= 0) return;
    const float alpha = parentAlpha * object.alpha();
    Matrix m = object.transformationMatrix();
    m.concat(parent);
    const int blend = object.blendMode() == BlendMode::Auto ? parentBlend : int(object.blendMode());
    const bool opaque = mayCover && alpha >= 1.f && blend == int(BlendMode::Normal) && upright(m);
    Rect clip = parentClip;
    auto touches = [&](const Rect& device) {
        const Rect r = device.intersected(clip);
        if (r.isEmpty()) return Box{};
        return Box{Pixels::down(r.x), Pixels::down(r.y), Pixels::up(r.right()), Pixels::up(r.bottom())};
    };
    auto covers = [&](const Rect& device) {
        const Rect r = device.intersected(clip);
        if (r.isEmpty()) return Box{};
        return Box{Pixels::down(r.x - 0.5f + MARGIN) + 1, Pixels::down(r.y - 0.5f + MARGIN) + 1,
                   Pixels::up(r.right() - 0.5f - MARGIN), Pixels::up(r.bottom() - 0.5f - MARGIN)};
    };
    Entry en{&object, Box{}, Box{}, Rect{}, -1, true, false, false, -1, 0, nullptr};
    switch (object.drawing()) {
        case Drawing::Children: {
            auto& container = static_cast<Container&>(object);
            if (container.clipRect()) clip = clip.intersected(m.transformRect(*container.clipRect()));
            const size_t at = _entries.size();
            _entries.push_back(en);
            // Under a brightness filter the children are drawn again, added, after all of them: one of them
            // hides nothing drawn before it in the same subtree.
            const bool children = mayCover && object.brightness() <= 0;
            for (size_t i = 0; i < container.numChildren(); ++i)
                walk(*container.childAt(i), m, alpha, blend, clip, children);
            _entries[at].end = int(_entries.size());
            return;
        }
        case Drawing::Picture: {
            const auto& image = static_cast<const Image&>(object);
            const Texture* texture = image.texture();
            const TextureSource* src = texture ? texture->source() : nullptr;
            if (!src || src->blank()) return;  // RenderSupport::drawImage draws nothing
            const Rect& r = texture->region();
            const float fw = texture->width(), fh = texture->height();
            const float sx = fw > 0 ? image.textureWidth() / fw : 1,
                        sy = fh > 0 ? image.textureHeight() / fh : 1;
            const Point off = texture->regionOffset();
            // Local space of a part of the region (the source's units).
            auto local = [&](const Rect& part) {
                return Rect{(off.x + part.x - r.x) * sx, (off.y + part.y - r.y) * sy, part.width * sx,
                            part.height * sy};
            };
            en.touched = texture;
            en.bounds = touches(m.transformRect(local(r)));
            const float k = src->scale();
            if (_measureFill) {
                const Rect& c = src->contentArea();
                const Rect painted = r.intersected(Rect{c.x / k, c.y / k, c.width / k, c.height / k});
                en.fill = m.transformRect(local(painted)).intersected(clip);
            }
            if (opaque && src->sdlTexture()) {
                const Rect& o = texture->opaquePixels();
                if (!o.isEmpty())
                    en.cover =
                        covers(m.transformRect(local(Rect{o.x / k, o.y / k, o.width / k, o.height / k})));
            }
            break;
        }
        case Drawing::Solid: {
            en.solid = true;
            const Rect device = m.transformRect(object.localBounds());
            en.bounds = touches(device);
            if (_measureFill) en.fill = device.intersected(clip);
            if (opaque) en.cover = covers(device);
            break;
        }
        case Drawing::Own:
            en.hideable = false;
            if (_measureFill) en.fill = m.transformRect(object.localBounds()).intersected(clip);
            break;
    }
    _entries.push_back(en);
}

void OcclusionCuller::uncovered(const Box& box) {
    constexpr size_t MAX_PIECES = 64;
    _pieces.clear();
    if (box.empty()) return;
    _pieces.push_back(box);
    for (const Box& c : _covers) {
        _next.clear();
        for (const Box& p : _pieces) {
            if (c.l >= p.r || c.r <= p.l || c.t >= p.b || c.b <= p.t) {
                _next.push_back(p);
                continue;
            }
            // What of p lies above, below, left and right of c.
            const int t = std::max(p.t, c.t), b = std::min(p.b, c.b);
            if (p.t < c.t) _next.push_back(Box{p.l, p.t, p.r, c.t});
            if (c.b < p.b) _next.push_back(Box{p.l, c.b, p.r, p.b});
            if (p.l < c.l) _next.push_back(Box{p.l, t, c.l, b});
            if (c.r < p.r) _next.push_back(Box{c.r, t, p.r, b});
        }
        if (_next.size() > MAX_PIECES) return;  // more than is uncovered: a clip too large is only slower
        _pieces.swap(_next);
        if (_pieces.empty()) return;
    }
}

}  // namespace eng
