// Atlas packing with stb_rect_pack, sheet composition with edge extrusion, and the atlas description.
#include "tools/artgen/Packer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace art {

namespace {

bool tryPack(int w, int h, const std::vector<const Picture*>& frames, int scale,
             std::vector<stbrp_rect>& rects) {
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    rects.assign(frames.size(), stbrp_rect{});
    for (size_t i = 0; i < frames.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = frames[i]->w * scale + 2 * ATLAS_PADDING;
        rects[i].h = frames[i]->h * scale + 2 * ATLAS_PADDING;
    }
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

// The sides a sheet may have: powers of two from 32, and with `anySide` multiples of 256 too.
std::vector<int> sheetSides(int maxSide, bool anySide) {
    std::vector<int> sides;
    for (int w = 32; w <= maxSide; w *= 2) sides.push_back(w);
    if (anySide)
        for (int w = 256; w <= maxSide; w += 256) sides.push_back(w);
    std::sort(sides.begin(), sides.end());
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    return sides;
}

// The smallest sheet of at most maxSide² that holds the frames, or nothing.
std::optional<PackedAtlas> packInto(const std::vector<const Picture*>& frames, int scale, int maxSide,
                                    bool anySide = false) {
    // Candidate sheets, smallest area first; among equal areas the squarer one, then the wider one.
    std::vector<std::pair<int, int>> sizes;
    const std::vector<int> sides = sheetSides(maxSide, anySide);
    for (int w : sides)
        for (int h : sides) sizes.emplace_back(w, h);
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        long aa = long(a.first) * a.second, bb = long(b.first) * b.second;
        if (aa != bb) return aa < bb;
        int da = std::abs(a.first - a.second), db = std::abs(b.first - b.second);
        if (da != db) return da < db;
        return a.first > b.first;
    });
    long need = 0;
    for (const Picture* p : frames)
        need += long(p->w * scale + 2 * ATLAS_PADDING) * (p->h * scale + 2 * ATLAS_PADDING);
    std::vector<stbrp_rect> rects;
    for (auto [w, h] : sizes) {
        if (long(w) * h < need) continue;
        if (!tryPack(w, h, frames, scale, rects)) continue;
        PackedAtlas out;
        out.width = w;
        out.height = h;
        for (const stbrp_rect& r : rects) {
            const Picture& p = *frames[static_cast<size_t>(r.id)];
            out.frames.push_back(
                PackedFrame{p.name, r.x + ATLAS_PADDING, r.y + ATLAS_PADDING, p.w * scale, p.h * scale});
        }
        return out;
    }
    return std::nullopt;
}

std::string tooBig(const std::string& atlasName, int maxSide) {
    return "artgen: the frames of atlas " + atlasName + " do not fit in " + std::to_string(maxSide) + "x" +
           std::to_string(maxSide) + " (split the atlas or shrink its pictures)";
}

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

PackedAtlas packFrames(const std::string& atlasName, const std::vector<Picture>& frames, int scale) {
    std::vector<const Picture*> all;
    for (const Picture& p : frames) all.push_back(&p);
    if (auto packed = packInto(all, scale, ATLAS_MAX)) return *packed;
    throw std::runtime_error(tooBig(atlasName, ATLAS_MAX));
}

std::vector<PackedPage> packPages(const std::string& atlasName, const std::vector<Picture>& frames, int scale,
                                  int maxSide, bool anySide) {
    std::vector<const Picture*> all;
    for (const Picture& p : frames) all.push_back(&p);
    if (auto packed = packInto(all, scale, maxSide, anySide)) {
        PackedPage page{*packed, {}};
        for (size_t i = 0; i < frames.size(); ++i) page.frames.push_back(i);
        return {page};
    }
    // Fill a sheet in name order until the next frame no longer fits, then start the next one. A sheet
    // is packed again from scratch for every frame tried, which is cheap next to drawing the frames.
    std::vector<PackedPage> pages;
    std::vector<const Picture*> current;
    std::vector<size_t> indices;
    std::optional<PackedAtlas> packed;
    for (size_t i = 0; i < frames.size(); ++i) {
        current.push_back(&frames[i]);
        indices.push_back(i);
        auto tried = packInto(current, scale, maxSide, anySide);
        if (tried) {
            packed = std::move(tried);
            continue;
        }
        current.pop_back();
        indices.pop_back();
        if (current.empty())
            throw std::runtime_error(tooBig(atlasName + " (frame " + frames[i].name + ")", maxSide));
        pages.push_back(PackedPage{*packed, indices});
        current = {&frames[i]};
        indices = {i};
        packed = packInto(current, scale, maxSide, anySide);
        if (!packed) throw std::runtime_error(tooBig(atlasName + " (frame " + frames[i].name + ")", maxSide));
    }
    if (!current.empty()) pages.push_back(PackedPage{*packed, indices});
    return pages;
}

std::vector<PackedPage> packPagesByScreen(const std::string& atlasName, const std::vector<Picture>& frames,
                                          const std::vector<int>& group, int scale, int maxSide) {
    if (group.size() != frames.size())
        throw std::runtime_error("artgen: atlas " + atlasName + ": one group per frame expected");
    // The groups in order, the frames of none last.
    std::vector<std::pair<int, std::vector<size_t>>> groups;
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto key = [&](size_t i) { return group[i] < 0 ? INT32_MAX : group[i]; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    for (size_t i : order) {
        if (groups.empty() || groups.back().first != key(i)) groups.push_back({key(i), {}});
        groups.back().second.push_back(i);
    }
    std::vector<PackedPage> pages;
    for (const auto& [id, members] : groups) {
        std::vector<Picture> pictures;
        for (size_t i : members) pictures.push_back(frames[i]);
        for (PackedPage& page : packPages(atlasName, pictures, scale, maxSide, true)) {
            for (size_t& i : page.frames) i = members[i];
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

cairo_surface_t* renderPicture(const Picture& pic, int scale) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w * scale, pic.h * scale);
    if (scale != 1) cairo_surface_set_device_scale(s, scale, scale);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    pic.draw(cr, pic.w, pic.h);
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("artgen: drawing \"" + pic.name +
                                 "\" failed: " + cairo_status_to_string(st));
    cairo_surface_flush(s);
    return s;
}

cairo_surface_t* composeAtlas(const PackedAtlas& packed, const std::vector<Picture>& frames) {
    std::vector<const Picture*> all;
    for (const Picture& p : frames) all.push_back(&p);
    return composeAtlas(packed, all, 1);
}

cairo_surface_t* composeAtlas(const PackedAtlas& packed, const std::vector<const Picture*>& frames,
                              int scale) {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packed.width, packed.height);
    cairo_surface_flush(sheet);
    auto* dst = cairo_image_surface_get_data(sheet);
    int dstStride = cairo_image_surface_get_stride(sheet);
    for (size_t i = 0; i < frames.size(); ++i) {
        const PackedFrame& f = packed.frames[i];
        cairo_surface_t* pic = renderPicture(*frames[i], scale);
        const auto* src = cairo_image_surface_get_data(pic);
        int srcStride = cairo_image_surface_get_stride(pic);
        // Copy with the border rows and columns repeated ATLAS_PADDING pixels outward (premultiplied pixels
        // are copied as they are, so the extrusion keeps colour and alpha together).
        for (int y = -ATLAS_PADDING; y < f.h + ATLAS_PADDING; ++y) {
            int sy = std::clamp(y, 0, f.h - 1);
            auto* drow = reinterpret_cast<std::uint32_t*>(dst + size_t(f.y + y) * size_t(dstStride));
            const auto* srow = reinterpret_cast<const std::uint32_t*>(src + size_t(sy) * size_t(srcStride));
            for (int x = -ATLAS_PADDING; x < f.w + ATLAS_PADDING; ++x)
                drow[f.x + x] = srow[std::clamp(x, 0, f.w - 1)];
        }
        cairo_surface_destroy(pic);
    }
    cairo_surface_mark_dirty(sheet);
    return sheet;
}

std::string atlasXml(const std::string& imagePath, const PackedAtlas& packed) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<TextureAtlas imagePath=\"" + escapeXml(imagePath) + "\">\n";
    std::vector<PackedFrame> sorted = packed.frames;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const PackedFrame& f : sorted) {
        xml += "  <SubTexture name=\"" + escapeXml(f.name) + "\" x=\"" + std::to_string(f.x) + "\" y=\"" +
               std::to_string(f.y) + "\" width=\"" + std::to_string(f.w) + "\" height=\"" +
               std::to_string(f.h) + "\"/>\n";
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

}  // namespace art
