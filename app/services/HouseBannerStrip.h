#pragma once
// The strip of the house banner along the bottom of the screen: a design's preview, its name,
// an "Ad" tag and a play pill, in the room the interface leaves for the banner.
//
// Parts (set by the scene that builds the strip): "AdBannerPreview", "AdBannerName".
#include "app/base/SequinElement.h"
#include "app/services/HouseAdvertContent.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HouseBannerStrip : public SequinElement {
public:
    engine::Image* preview = nullptr;
    engine::Text* name = nullptr;

    void Show(const HouseAdvertContent& content);
    void Hide();
    bool showing() const;
};
