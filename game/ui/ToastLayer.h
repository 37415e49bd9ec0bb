// Draws the platform's active toasts on the classic layer (device pixels): short white texts on dark
// rounded strips near the bottom of the screen, newest lowest, each as tall as its text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace eng {
class TextField;
class TextureSource;
}  // namespace eng
namespace plat {
struct PlatformServices;
}

class ToastLayer : public eng::Container {
public:
    explicit ToastLayer(plat::PlatformServices& services);
    ~ToastLayer() override;

    // The toasts' font size, and the smallest it shrinks to for a long word, per 480 units of width.
    static constexpr float FONT_SIZE = 18, MIN_FONT_SIZE = 11;
    // The rounded strip picture's corner (its units).
    static constexpr float STRIP_INSET = 24;

private:
    void refresh();
    // The width of the longest word of `text` (words part at spaces and line breaks) in the label's font;
    // the label is left as it was.
    static float widestWord(eng::TextField& label, const std::string& text);

    plat::PlatformServices& _services;
    std::vector<std::string> _shown;
    std::unique_ptr<eng::TextureSource> _stripPicture;  // read at the first toast
};
