// Atlas packing with stb_rect_pack, sheet composition with edge extrusion, and the atlas description.
#include "tools/artgen/Packer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

namespace art {

namespace {

// Returns true only when every frame got a place; after a failure the rects hold a partial layout
// that must not be used. The padding is counted on both sides after scaling: a 100 × 50 picture at
// scale 2 asks for 204 × 104.
bool tryPack(int w, int h, const std::vector<const Picture*>& frames, int scale,
             std::vector<stbrp_rect>& rects) {
    // stb_rect_pack wants at least as many nodes as the sheet is wide, or it may round widths up
    // and waste room. The context keeps a pointer to them, so they must live until the packing is
    // done.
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
    // For a maxSide of 2048 this gives seven sides, 32 to 2048. A maxSide below 32 gives none, and
    // packInto then returns nothing.
    for (int w = 32; w <= maxSide; w *= 2) sides.push_back(w);
    if (anySide)
        for (int w = 256; w <= maxSide; w += 256) sides.push_back(w);
    // 256, 512, 1024 and 2048 come from both loops. unique drops only neighbouring duplicates, so
    // the sort has to come first.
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
    // Of the sheets with area 4096, 64 × 64 comes first, then 128 × 32, then 32 × 128. No two
    // different sizes compare equal, so the choice of sheet is repeatable.
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        long aa = long(a.first) * a.second, bb = long(b.first) * b.second;
        if (aa != bb) return aa < bb;
        int da = std::abs(a.first - a.second), db = std::abs(b.first - b.second);
        if (da != db) return da < db;
        return a.first > b.first;
    });
    // The padded area of all frames is a lower bound: a smaller sheet cannot hold them, so it is
    // skipped without running the packer.
    long need = 0;
    for (const Picture* p : frames)
        need += long(p->w * scale + 2 * ATLAS_PADDING) * (p->h * scale + 2 * ATLAS_PADDING);
    std::vector<stbrp_rect> rects;
    for (auto [w, h] : sizes) {
        if (long(w) * h < need) continue;
        // Enough area does not mean the shapes fit, so a failure here moves on to the next larger
        // candidate.
        if (!tryPack(w, h, frames, scale, rects)) continue;
        PackedAtlas out;
        out.width = w;
        out.height = h;
        // stb_rect_pack puts the rects back in input order after packing, so out.frames[i]
        // describes frames[i]. composeAtlas and the index lists of the pages depend on that.
        for (const stbrp_rect& r : rects) {
            const Picture& p = *frames[static_cast<size_t>(r.id)];
            // The stored place leaves the padding out: a 204 × 104 rect at (0, 0) becomes a 200 ×
            // 100 frame at (2, 2).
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

// Works character by character, so an ampersand it has just written is not escaped again.
// Apostrophes stay as they are, which is enough because atlasXml puts its attributes in double
// quotes.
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

// Leaves `anySide` off, so the sheet's sides are powers of two. The pointers handed to packInto
// refer to the caller's vector and are used only during the call.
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
        // The frames went in unfiltered and packInto keeps their order, so the indices are simply
        // 0, 1, 2 and so on.
        for (size_t i = 0; i < frames.size(); ++i) page.frames.push_back(i);
        return {page};
    }
    // Fill a sheet in name order until the next frame no longer fits, then start the next one. A sheet
    // is packed again from scratch for every frame tried, which is cheap next to drawing the frames.
    std::vector<PackedPage> pages;
    std::vector<const Picture*> current;
    std::vector<size_t> indices;
    // The last layout that worked for the open sheet. After each pass of the loop it matches
    // `current` and `indices`, which grow and shrink together.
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
        // Nothing left after removing the frame means it was alone on the sheet and still did not
        // fit, so no further sheet would help.
        if (current.empty())
            throw std::runtime_error(tooBig(atlasName + " (frame " + frames[i].name + ")", maxSide));
        pages.push_back(PackedPage{*packed, indices});
        // The frame that did not fit opens the next sheet. It has to be packed alone at once,
        // because `packed` still describes the sheet just stored.
        current = {&frames[i]};
        indices = {i};
        packed = packInto(current, scale, maxSide, anySide);
        if (!packed) throw std::runtime_error(tooBig(atlasName + " (frame " + frames[i].name + ")", maxSide));
    }
    // The loop stores a sheet only when a later frame overflows it, so the last one is still open
    // here.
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
    // All negative groups share the largest key, so the unknown frames sort last and form a single
    // group.
    auto key = [&](size_t i) { return group[i] < 0 ? INT32_MAX : group[i]; };
    // Stability keeps the input order within a group: groups {1, -1, 0, 1} give the frame order 2,
    // 0, 3, 1.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    for (size_t i : order) {
        // A change of key is enough to start a new group, since the sort has put equal keys next
        // to each other.
        if (groups.empty() || groups.back().first != key(i)) groups.push_back({key(i), {}});
        groups.back().second.push_back(i);
    }
    std::vector<PackedPage> pages;
    for (const auto& [id, members] : groups) {
        std::vector<Picture> pictures;
        for (size_t i : members) pictures.push_back(frames[i]);
        for (PackedPage& page : packPages(atlasName, pictures, scale, maxSide, true)) {
            // packPages numbers the frames within the group; this turns them back into input
            // indices. With members {4, 7}, local index 1 becomes 7.
            for (size_t& i : page.frames) i = members[i];
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

// Works in three stages: one cluster per screen, joined pairwise while that is cheap; then, per
// cluster, a drawing order with the places where a sheet may end; then the packing itself. Frames
// are copied into every cluster that shows them, so one input index can appear on several pages.
std::vector<PackedPage> packPagesForViews(const std::string& atlasName, const std::vector<Picture>& frames,
                                          const std::vector<std::vector<ShownOn>>& shownBy,
                                          const std::vector<std::string>& viewOrder, int scale, int maxSide,
                                          double spare) {
    if (shownBy.size() != frames.size())
        throw std::runtime_error("artgen: atlas " + atlasName + ": the screens of every frame expected");
    // A view missing from `viewOrder` gets the list's size as its rank and so goes after all the
    // listed ones.
    auto rank = [&](const std::string& v) {
        return size_t(std::find(viewOrder.begin(), viewOrder.end(), v) - viewOrder.begin());
    };
    auto areaOf = [&](size_t i) {
        return long(frames[i].w * scale + 2 * ATLAS_PADDING) * long(frames[i].h * scale + 2 * ATLAS_PADDING);
    };
    // A sheet is counted as holding a little less than its area: frames leave gaps between them.
    const double sheet = double(maxSide) * maxSide * 0.85;
    // With maxSide 2048 a sheet counts as about 3.57 million pixels, so frames of 4 million are
    // estimated at two sheets. This only steers the joining; the real number of sheets comes from
    // packInto.
    auto sheetsFor = [&](long area) { return long(std::ceil(double(area) / sheet)); };
    struct Cluster {
        std::vector<std::string> views;
        std::vector<size_t> frames;   // sorted
        long area = 0, leastOwn = 0;  // its frames' area; the smallest of its screens' own
    };
    // Frame indices are appended in rising order, so each list is already sorted, as set_union
    // needs further down.
    std::map<std::string, std::vector<size_t>> byView;
    std::vector<size_t> unknown;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (shownBy[i].empty()) unknown.push_back(i);
        for (const ShownOn& on : shownBy[i]) byView[on.view].push_back(i);
    }
    auto areaOfAll = [&](const std::vector<size_t>& members) {
        long a = 0;
        for (size_t i : members) a += areaOf(i);
        return a;
    };
    std::vector<Cluster> clusters;
    for (auto& [view, members] : byView) {
        const long a = areaOfAll(members);
        clusters.push_back(Cluster{{view}, members, a, a});
    }
    std::sort(clusters.begin(), clusters.end(),
              [&](const Cluster& a, const Cluster& b) { return rank(a.views[0]) < rank(b.views[0]); });
    // Join the two clusters that cost their screens the least beyond their own frames, while that stays
    // within the spare and the union needs no more sheets than the larger of the two.
    for (;;) {
        // The highest cost a join may have, 1.25 with the default spare. Screens of area 100 and
        // 110 with a union of 120 cost 120 / 100 = 1.2 and may join; a union of 130 costs 1.3 and
        // may not.
        double best = 1 + spare;
        size_t a = 0, b = 0;
        std::vector<size_t> bestUnion;
        for (size_t i = 0; i < clusters.size(); ++i)
            for (size_t j = i + 1; j < clusters.size(); ++j) {
                std::vector<size_t> both;
                std::set_union(clusters[i].frames.begin(), clusters[i].frames.end(),
                               clusters[j].frames.begin(), clusters[j].frames.end(),
                               std::back_inserter(both));
                const long area = areaOfAll(both);
                if (sheetsFor(area) > std::max(sheetsFor(clusters[i].area), sheetsFor(clusters[j].area)))
                    continue;
                // Measured against the smallest screen of either cluster, the one that suffers
                // most. As leastOwn stays a single screen's own area, repeated joins cannot creep
                // past the spare step by step. The floor of 1 avoids dividing by zero.
                const double cost =
                    double(area) / double(std::max(1L, std::min(clusters[i].leastOwn, clusters[j].leastOwn)));
                // A cost exactly at the limit is still accepted; among equal costs the pair found
                // first is kept.
                if (cost <= best) {
                    if (cost == best && !bestUnion.empty()) continue;
                    best = cost, a = i, b = j, bestUnion = std::move(both);
                }
            }
        // Every cluster has at least one frame, so an empty union means that no pair qualified.
        // Each other pass removes a cluster, so the loop ends.
        if (bestUnion.empty()) break;
        // a is below b, so erasing b leaves this reference valid and the clusters in view order.
        // The erase must come last, as b's views and leastOwn are read before it.
        Cluster& into = clusters[a];
        into.views.insert(into.views.end(), clusters[b].views.begin(), clusters[b].views.end());
        std::sort(into.views.begin(), into.views.end(),
                  [&](const std::string& x, const std::string& y) { return rank(x) < rank(y); });
        into.frames = std::move(bestUnion);
        into.area = areaOfAll(into.frames);
        into.leastOwn = std::min(into.leastOwn, clusters[b].leastOwn);
        clusters.erase(clusters.begin() + long(b));
    }
    std::vector<PackedPage> pages;
    // For frames without a known drawing order: packPages fills the sheets in the order of
    // `members`, and its local indices are turned back into input indices.
    auto packGroup = [&](std::vector<size_t> members, const std::vector<std::string>& groupViews) {
        std::vector<Picture> pictures;
        for (size_t i : members) pictures.push_back(frames[i]);
        for (PackedPage& page : packPages(atlasName, pictures, scale, maxSide, true)) {
            for (size_t& i : page.frames) i = members[i];
            page.views = groupViews;
            pages.push_back(std::move(page));
        }
    };
    // Sheets filled in the given order as far as each holds, each cut back to the last place allowed.
    auto packInOrder = [&](std::vector<size_t> members, const std::vector<bool>& cut,
                           const std::vector<std::string>& groupViews) {
        // `cut[k]` tells whether a sheet may end just before position k of `members`. It matters
        // only when the frames do not all fit on one sheet.
        std::vector<const Picture*> all;
        for (size_t i : members) all.push_back(&frames[i]);
        if (auto whole = packInto(all, scale, maxSide, true)) {
            pages.push_back(PackedPage{*whole, members, groupViews});
            return;
        }
        size_t start = 0;
        while (start < members.size()) {
            std::vector<const Picture*> sheetFrames;
            size_t end = start;
            while (end < members.size()) {
                sheetFrames.push_back(&frames[members[end]]);
                if (!packInto(sheetFrames, scale, maxSide, true)) break;
                ++end;
            }
            if (end == start)
                throw std::runtime_error(
                    tooBig(atlasName + " (frame " + frames[members[start]].name + ")", maxSide));
            size_t stop = end;
            // Walks back from the overflowing frame to the nearest allowed cut. With start 0, end
            // 6 and cuts allowed at 4 but not at 5 or 6, the sheet takes frames 0 to 3, and 4 and
            // 5 move to the next. If no cut is allowed, the full sheet stands. Stopping above
            // start guarantees progress.
            if (end < members.size())
                for (size_t k = end; k > start; --k)
                    if (cut[k]) {
                        stop = k;
                        break;
                    }
            // These frames are a run from `start` that the loop above has already packed
            // successfully, so the result can be dereferenced without a check.
            std::vector<const Picture*> chosen(all.begin() + long(start), all.begin() + long(stop));
            std::vector<size_t> indices(members.begin() + long(start), members.begin() + long(stop));
            pages.push_back(PackedPage{*packInto(chosen, scale, maxSide, true), indices, groupViews});
            start = stop;
        }
    };
    for (Cluster& c : clusters) {
        // In the drawing order. Two frames are ordered by the screens of the cluster that show both
        // (most of them, where they disagree): frames never shown together may go in any order. Among
        // the frames free to go next, the earliest drawn, a sequence's frames (one place) in name order.
        const size_t n = c.frames.size();
        // From here to the packing, frames are handled by their position in c.frames, not by input
        // index. `at[k]` keeps only the cluster's own screens, so other screens have no say in the
        // order.
        std::vector<std::map<std::string, ShownOn>> at(n);
        std::vector<long> least(n, LONG_MAX);
        for (size_t k = 0; k < n; ++k)
            for (const ShownOn& on : shownBy[c.frames[k]])
                if (std::find(c.views.begin(), c.views.end(), on.view) != c.views.end()) {
                    at[k][on.view] = on;
                    least[k] = std::min(least[k], on.first);
                }
        // `after[x]` lists the frames that must follow x; `before[y]` counts the frames still to
        // be placed ahead of y.
        std::vector<std::vector<size_t>> after(n);
        std::vector<int> before(n, 0);
        for (size_t x = 0; x < n; ++x)
            for (size_t y = x + 1; y < n; ++y) {
                // Each shared screen votes +1 if it draws x first and -1 if y. Two screens for x
                // and one for y give +1, so x goes first; a tie leaves the pair unordered.
                int vote = 0;
                for (const auto& [v, p] : at[x]) {
                    auto q = at[y].find(v);
                    if (q != at[y].end())
                        vote += p.first < q->second.first ? 1 : p.first > q->second.first ? -1 : 0;
                }
                if (vote > 0) after[x].push_back(y), ++before[y];
                if (vote < 0) after[y].push_back(x), ++before[x];
            }
        auto earlier = [&](size_t x, size_t y) {
            return least[x] != least[y] ? least[x] < least[y]
                                        : frames[c.frames[x]].name < frames[c.frames[y]].name;
        };
        std::vector<bool> done(n, false);
        // This `rank` lists positions in c.frames in the chosen order and hides the lambda of the
        // same name. `ordered` holds the same frames as input indices.
        std::vector<size_t> ordered, rank;
        while (ordered.size() < n) {
            // The earliest free frame; where the screens' orders form a loop, the earliest left.
            size_t pick = n;
            for (size_t k = 0; k < n; ++k)
                if (!done[k] && before[k] == 0 && (pick == n || earlier(k, pick))) pick = k;
            // Majority votes can form a loop, such as x before y, y before z and z before x. Then
            // no count is zero, and without this step nothing could be picked.
            if (pick == n)
                for (size_t k = 0; k < n; ++k)
                    if (!done[k] && (pick == n || earlier(k, pick))) pick = k;
            done[pick] = true;
            ordered.push_back(c.frames[pick]);
            rank.push_back(pick);
            for (size_t k : after[pick]) --before[k];
        }
        // A big sequence shown one frame at a time goes last where the cluster needs more than a sheet.
        std::vector<size_t> keep, tail;  // positions in c.frames
        std::map<std::string, std::vector<size_t>> still;
        long whole = 0;
        for (size_t k : rank) whole += areaOf(c.frames[k]);
        for (size_t k : rank) {
            bool one = !at[k].empty();
            for (const auto& [v, on] : at[k]) one = one && on.still && on.first == on.last;
            const std::string& name = frames[c.frames[k]].name;
            // Frames are grouped by name without the last four characters, so plate0003 and
            // plate0004 both go under plate. Names of four characters or fewer share the empty
            // prefix.
            if (one && whole > long(maxSide) * maxSide)
                still[name.substr(0, name.size() >= 4 ? name.size() - 4 : 0)].push_back(k);
        }
        std::vector<bool> moved(n, false);
        for (const auto& [prefix, members] : still) {
            long area = 0;
            for (size_t k : members) area += areaOf(c.frames[k]);
            // A lone frame, or a sequence under a quarter of a sheet (1,048,576 pixels at 2048),
            // stays in the drawing order.
            if (members.size() < 2 || area * 4 < long(maxSide) * maxSide) continue;
            for (size_t k : members) moved[k] = true;
            tail.insert(tail.end(), members.begin(), members.end());
        }
        for (size_t k : rank)
            if (!moved[k]) keep.push_back(k);
        // A cut before position k keeps every screen's order: all it drew of the frames before k, it drew
        // before all it drew of the frames from k on. Within and before the moved sequences any cut will do.
        std::vector<bool> cut(n + 1, true);
        const size_t m = keep.size();
        for (const std::string& v : c.views) {
            // `latest[k]` is the last place this screen drew any kept frame before k,
            // `earliest[k]` the first place it drew any from k on. The extreme values mean it
            // shows none on that side.
            std::vector<long> latest(m + 1, LONG_MIN), earliest(m + 1, LONG_MAX);
            for (size_t k = 0; k < m; ++k) {
                auto on = at[keep[k]].find(v);
                latest[k + 1] = std::max(latest[k], on != at[keep[k]].end() ? on->second.last : LONG_MIN);
            }
            for (size_t k = m; k-- > 0;) {
                auto on = at[keep[k]].find(v);
                earliest[k] =
                    std::min(earliest[k + 1], on != at[keep[k]].end() ? on->second.first : LONG_MAX);
            }
            // For frames drawn at (first, last) = (1, 1), (2, 5), (3, 3), (6, 6), a cut at 2 is
            // refused because 5 ≥ 3, while cuts at 1 (1 < 2) and 3 (5 < 6) stay. One screen's
            // objection is enough.
            for (size_t k = 1; k < m; ++k)
                if (latest[k] != LONG_MIN && earliest[k] != LONG_MAX && latest[k] >= earliest[k])
                    cut[k] = false;
        }
        // Rebuilt with the moved sequences at the end, so that its positions agree with `cut`.
        ordered.clear();
        for (size_t k : keep) ordered.push_back(c.frames[k]);
        for (size_t k : tail) ordered.push_back(c.frames[k]);
        packInOrder(std::move(ordered), cut, c.views);
    }
    if (!unknown.empty()) packGroup(unknown, {});
    return pages;
}

// At scale 2 a 100 × 50 picture gets a 200 × 100 pixel surface, while its draw function is still
// told 100 × 50.
cairo_surface_t* renderPicture(const Picture& pic, int scale) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w * scale, pic.h * scale);
    if (scale != 1) cairo_surface_set_device_scale(s, scale, scale);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    pic.draw(cr, pic.w, pic.h);
    // A cairo context keeps its first error, so one check after drawing covers all the calls. It
    // has to be read before the context is destroyed.
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("artgen: drawing \"" + pic.name +
                                 "\" failed: " + cairo_status_to_string(st));
    // Finishes pending drawing, as composeAtlas reads the pixels directly.
    cairo_surface_flush(s);
    return s;
}

// Draws at scale 1, so it suits only layouts that were packed at scale 1.
cairo_surface_t* composeAtlas(const PackedAtlas& packed, const std::vector<Picture>& frames) {
    std::vector<const Picture*> all;
    for (const Picture& p : frames) all.push_back(&p);
    return composeAtlas(packed, all, 1);
}

// `scale` must be the one used for packing, since the copy takes each picture's size from its
// packed frame. For a page, pass the pictures picked by its index list, not the whole input.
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
            // For a frame 100 high, rows -2 and -1 read row 0, and rows 100 and 101 read row 99.
            // Columns are clamped the same way, so the corners of the padding take the corner
            // pixel.
            int sy = std::clamp(y, 0, f.h - 1);
            // The stride is in bytes, so the row is found in bytes first and only then treated as
            // 32-bit pixels. The padding reserved in tryPack keeps the negative offsets inside the
            // sheet.
            auto* drow = reinterpret_cast<std::uint32_t*>(dst + size_t(f.y + y) * size_t(dstStride));
            const auto* srow = reinterpret_cast<const std::uint32_t*>(src + size_t(sy) * size_t(srcStride));
            for (int x = -ATLAS_PADDING; x < f.w + ATLAS_PADDING; ++x)
                drow[f.x + x] = srow[std::clamp(x, 0, f.w - 1)];
        }
        cairo_surface_destroy(pic);
    }
    // Cairo must be told that the pixels were changed behind its back before the sheet is used
    // further.
    cairo_surface_mark_dirty(sheet);
    return sheet;
}

std::string atlasXml(const std::string& imagePath, const PackedAtlas& packed,
                     const std::vector<std::string>& views) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<TextureAtlas imagePath=\"" + escapeXml(imagePath) + "\"";
    if (!views.empty()) {
        std::string list;
        for (const std::string& v : views) list += (list.empty() ? "" : ";") + v;
        xml += " views=\"" + escapeXml(list) + "\"";
    }
    xml += ">\n";
    // A copy is sorted, because the order of packed.frames must go on matching the pictures and
    // page indices. Sorting by name makes the text independent of the packing order.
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
