// The parental gate of the children's-app setting: before anything leaves the game (a link, the store, a
// share, the photo library) an adult types the digits of a number written in words ("forty-seven",
// "사십칠"), which a child who cannot read yet cannot do. A classic-layer popup above everything but the
// toasts; without the setting guard() runs the action at once.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace eng {
class TextField;
class TextureSource;
}  // namespace eng

class ParentalGate : public eng::Container {
public:
    ParentalGate();
    ~ParentalGate() override;
    static ParentalGate* instance();

    // Runs `action` now, or (children's setting on) once the gate is answered; `what` names it in the log
    // ("store", "moreGames", "houseAd", "icon", "share", "photo", "app", "link").
    static void guard(const std::string& what, std::function<void()> action);

    // The number asked, in words in the language of the game: "forty-seven" / "사십칠" (21..99).
    static std::string words(int n, bool korean);

    bool isOpen() const { return visible(); }
    int asked() const { return _number; }
    const std::string& typed() const { return _typed; }
    void onAddedToStage() override;

private:
    void open(const std::string& what, std::function<void()> action);
    void build();
    void loadPictures();
    void coverWindow();
    void press(int digit);
    void close(bool passed);

    bool _built = false;
    int _number = 0;
    std::string _typed, _what;
    std::function<void()> _action;
    eng::TextField* _question = nullptr;
    eng::TextField* _answer = nullptr;
    eng::TextField* _title = nullptr;
    // The panel's and keys' pictures, kept while the gate is drawn from them.
    std::vector<std::unique_ptr<eng::TextureSource>> _pictures;
};
