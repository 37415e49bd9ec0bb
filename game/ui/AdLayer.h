// The simulated ad networks' views on the classic layer (device pixels): the banner strip, the 300 x 250
// box and full-screen interstitials, each plainly marked "Ad". An interstitial's close button appears once
// the network lets it close; pressing it closes the ad. Where the phone's SDK draws its own views this
// layer stays empty. It also drives the network once per frame, so its reports reach the game.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Container.h"
#include "platform/AdNetwork.h"

namespace eng {
class Texture;
class TextureSource;
}  // namespace eng

class AdLayer : public eng::Container {
public:
    explicit AdLayer(plat::AdNetwork* ads);
    ~AdLayer() override;

    // Whether an interstitial covers the screen now.
    bool interstitialShown() const { return _interstitialShown; }

private:
    void frame();
    void rebuild();
    const eng::Texture* picture(const std::string& name);
    void addLabel(float x, float y, float w, float h, const std::string& text, float size,
                  std::uint32_t colour);

    plat::AdNetwork* _ads;
    std::uint64_t _generation = 0;
    bool _closeShown = false;  // the close button of the interstitial on screen is up
    bool _interstitialShown = false;
    std::vector<std::unique_ptr<eng::TextureSource>> _pictures;
};
