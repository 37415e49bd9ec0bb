// Atlas XML parsing (pugixml) and frame look-ups by name and prefix.
#include "engine/render/TextureAtlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

namespace eng {

// Builds a map from frame names to textures out of one or more XML sheets, and lets a view choose
// between copies of a frame. Both constructors and both addPage variants go through parse, which
// gives the sheet one index in _pages and _pageViews and then adds its frames. A name found on
// several sheets is also listed in _copies, from which showView overwrites the map's entry in
// place, so pointers handed out earlier see the new copy.
TextureAtlas::TextureAtlas(const TextureSource* source, const std::string& xml) : _source(source) {
    parse(source, xml);
}

// _owned is declared before _source in the class and is therefore initialised first; swapping the
// two declarations would make _source read it too early.
TextureAtlas::TextureAtlas(std::unique_ptr<TextureSource> source, const std::string& xml)
    : _owned(std::move(source)), _source(_owned.get()) {
    parse(_source, xml);
}

void TextureAtlas::addPage(const TextureSource* source, const std::string& xml) {
    parse(source, xml);
}

void TextureAtlas::addPage(std::unique_ptr<TextureSource> source, const std::string& xml) {
    // Stored before parsing, because the textures keep the raw pointer; growth of the vector moves
    // the unique_ptr, not the source.
    _ownedPages.push_back(std::move(source));
    parse(_ownedPages.back().get(), xml);
}

namespace {
float number(const pugi::xml_node& node, const char* attr, const std::string& frame, bool required) {
    pugi::xml_attribute a = node.attribute(attr);
    if (!a) {
        if (required) throw std::runtime_error("atlas XML: SubTexture '" + frame + "' has no " + attr);
        return 0;
    }
    std::string text = a.value();
    try {
        size_t used = 0;
        float v = std::stof(text, &used);
        // stof stops at the first character it cannot use: "12px" gives 12 with used at 2 of 4,
        // and is refused. The throw lands in the catch below, so bad, empty and out-of-range text
        // all end in the message that names the frame.
        if (used != text.size()) throw std::invalid_argument(text);
        return v;
    } catch (const std::exception&) {
        throw std::runtime_error("atlas XML: SubTexture '" + frame + "' has a bad " + attr + " \"" + text +
                                 "\"");
    }
}
}  // namespace

namespace {
// Empty parts are skipped but spaces are kept: "a;;b" gives two views, and "a; b" gives "a" and "
// b".
std::vector<std::string> viewList(const char* text) {
    std::vector<std::string> views;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        const std::string_view one = rest.substr(0, end);
        if (!one.empty()) views.emplace_back(one);
        // npos + 1 wraps to 0, so without this break the last view would be added forever.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return views;
}
}  // namespace

void TextureAtlas::parse(const TextureSource* source, const std::string& xml) {
    const size_t page = _pages.size();
    _pages.push_back(source);
    _pageViews.emplace_back();
    const float scale = source ? source->scale() : 1.f;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_string(xml.c_str());
    if (!result)
        throw std::runtime_error(std::string("atlas XML is malformed: ") + result.description() +
                                 " at offset " + std::to_string(result.offset));
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw std::runtime_error("atlas XML has no <TextureAtlas> root");
    _pageViews.back() = viewList(root.attribute("views").value());
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").value();
        if (name.empty()) throw std::runtime_error("atlas XML: a SubTexture has no name");
        Rect region{number(sub, "x", name, true), number(sub, "y", name, true),
                    number(sub, "width", name, true), number(sub, "height", name, true)};
        if (region.width < 0 || region.height < 0 || region.x < 0 || region.y < 0)
            throw std::runtime_error("atlas XML: SubTexture '" + name + "' has a negative rectangle");
        // Compared in source pixels, hence before the division by scale below.
        if (source && source->width() > 0 &&
            (region.right() > float(source->width()) || region.bottom() > float(source->height())))
            throw std::runtime_error("atlas XML: SubTexture '" + name + "' lies outside the " +
                                     std::to_string(source->width()) + "x" +
                                     std::to_string(source->height()) + " picture");
        std::optional<Rect> frame;
        // Either size makes a frame, and then both are required; a missing offset counts as 0.
        if (sub.attribute("frameWidth") || sub.attribute("frameHeight"))
            frame = Rect{number(sub, "frameX", name, false), number(sub, "frameY", name, false),
                         number(sub, "frameWidth", name, true), number(sub, "frameHeight", name, true)};
        // At scale 2 a region 200 pixels wide becomes 100 units wide.
        if (scale != 1.f) {
            region = Rect{region.x / scale, region.y / scale, region.width / scale, region.height / scale};
            if (frame)
                frame = Rect{frame->x / scale, frame->y / scale, frame->width / scale, frame->height / scale};
        }
        const Texture texture(source, region, frame);
        // emplace leaves an existing entry alone, so a repeated name goes on showing its present
        // texture.
        auto [it, added] = _textures.emplace(name, texture);
        if (added) continue;
        // A copy is allowed only between sheets drawn for named views, never within one sheet.
        auto copies = _copies.find(name);
        // Once copies exist the shown texture may be any of them, so the first page comes from the
        // list.
        const size_t firstPage = copies != _copies.end() ? copies->second.front().page : pageOf(it->second);
        // Pages are parsed in rising order, so only the newest copy can belong to this sheet.
        const bool sameSheet =
            copies != _copies.end() ? copies->second.back().page == page : firstPage == page;
        // Testing the first sheet's views is enough: later ones were tested when their copy
        // joined.
        if (sameSheet || _pageViews[page].empty() || _pageViews[firstPage].empty())
            throw std::runtime_error("atlas XML: SubTexture '" + name + "' appears twice");
        // The first repeat also lists the texture already there: a frame on pages 0 and 2 gets
        // copies for 0, then 2.
        if (copies == _copies.end())
            copies = _copies.emplace(name, std::vector<Copy>{Copy{firstPage, it->second}}).first;
        copies->second.push_back(Copy{page, texture});
    }
}

size_t TextureAtlas::pageOf(const Texture& texture) const {
    for (size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i] == texture.source()) return i;
    return 0;
}

int TextureAtlas::showView(std::string_view view) {
    int moved = 0;
    for (auto& [name, copies] : _copies) {
        // Copies stand in page order, and the first whose sheet names the view wins, even when it
        // is already shown. With page 0 for "scene 3" and page 1 for "scene 14", asking for "scene
        // 14" moves the frame and counts 1; asking again counts 0.
        for (const Copy& copy : copies) {
            const auto& views = _pageViews[copy.page];
            if (std::find(views.begin(), views.end(), view) == views.end()) continue;
            // The name is sure to be found: copies are made only for names in _textures, and no
            // entry is erased.
            Texture& shown = _textures.find(name)->second;
            if (shown.source() != copy.texture.source()) {
                shown = copy.texture;
                ++moved;
            }
            break;
        }
    }
    return moved;
}

const Texture* TextureAtlas::findTexture(std::string_view name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : &it->second;
}

const Texture* TextureAtlas::texture(std::string_view name) const {
    if (const Texture* t = findTexture(name)) return t;
    throw std::runtime_error("atlas has no frame '" + std::string(name) + "'");
}

std::vector<const Texture*> TextureAtlas::textures(const std::string& prefix) const {
    std::vector<const Texture*> out;
    // Names are sorted, so those sharing a prefix are neighbours: the walk starts at the first and
    // stops at the first that differs. An empty prefix matches all.
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.rfind(prefix, 0) == 0;
         ++it)
        out.push_back(&it->second);
    return out;
}

// Walks the map as textures() does, so for the same prefix and an unchanged atlas both lists match
// index by index.
std::vector<std::string> TextureAtlas::names(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto it = _textures.lower_bound(prefix); it != _textures.end() && it->first.rfind(prefix, 0) == 0;
         ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace eng
