// Named sub-textures of one source, read from the common atlas XML:
// <TextureAtlas><SubTexture name x y width height [frameX frameY frameWidth frameHeight]/>...</TextureAtlas>
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class TextureAtlas {
public:
    // Non-owning: the source must outlive the atlas. Malformed XML throws std::runtime_error.
    TextureAtlas(const TextureSource* source, const std::string& xml);
    // Owning variant.
    TextureAtlas(std::unique_ptr<TextureSource> source, const std::string& xml);
    // One more sheet of the same atlas (a picture too big for one texture is split over several): its
    // frames join the atlas; a name already present throws, unless both sheets name the views they are
    // drawn for (the root's `views` attribute, "scene 3;scene 14"): such a frame has a copy on each, and
    // showView picks the copy. Non-owning, like the first constructor.
    void addPage(const TextureSource* source, const std::string& xml);
    void addPage(std::unique_ptr<TextureSource> source, const std::string& xml);  // owning
    // Rectangles in the XML are source pixels; frames measure in the source's units (pixels / scale).

    // Throws std::runtime_error naming the frame when it does not exist.
    // Looked up without making a string of the name.
    const Texture* texture(std::string_view name) const;
    const Texture* findTexture(std::string_view name) const;  // nullptr when missing
    // Every frame whose name starts with prefix, in name order ("a0009" before "a0010").
    std::vector<const Texture*> textures(const std::string& prefix = "") const;
    std::vector<std::string> names(const std::string& prefix = "") const;
    // The screen in view changed: every frame with copies on several sheets is drawn from the copy on a
    // sheet drawn for `view` (the Texture pointers handed out stay valid and now point there); a frame
    // whose sheets are none of the view's keeps its copy. Answers how many frames moved.
    int showView(std::string_view view);
    // The views sheet `page` is drawn for (empty: any).
    const std::vector<std::string>& pageViews(size_t page) const { return _pageViews.at(page); }
    const TextureSource* source() const { return _source; }  // the first sheet
    const std::vector<const TextureSource*>& pages() const { return _pages; }
    size_t size() const { return _textures.size(); }

private:
    void parse(const TextureSource* source, const std::string& xml);
    size_t pageOf(const Texture& texture) const;

    std::unique_ptr<TextureSource> _owned;
    std::vector<std::unique_ptr<TextureSource>> _ownedPages;
    const TextureSource* _source = nullptr;
    std::vector<const TextureSource*> _pages;
    std::map<std::string, Texture, std::less<>> _textures;  // node-based: pointers stay valid
    std::vector<std::vector<std::string>> _pageViews;       // per page
    struct Copy {
        size_t page;
        Texture texture;
    };
    // The frames on several sheets: every copy, the first the one each starts with.
    std::map<std::string, std::vector<Copy>, std::less<>> _copies;
};

}  // namespace eng
