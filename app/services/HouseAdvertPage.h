#pragma once
// The full-screen page of the house adverts, over every screen: a design's preview and name on
// a card, a "Sponsored" tag and the close button. An interstitial counts down before its close
// button appears; a rewarded advert shows its progress, pays out when it has run for its time,
// and can be closed early without paying out. One advert shows at a time.
//
// Parts (set by the scene that builds the page): "AdvertPreview", "AdvertName",
// "AdvertCountdown", "AdvertCloseButton", "AdvertProgress" (its fill) and "AdvertHint".
#include "app/base/SequinElement.h"
#include "app/services/HouseAdvertContent.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class LocalizedText;

class HouseAdvertPage : public SequinElement {
public:
    enum class Format { Interstitial, Rewarded };
    struct Listener {
        std::function<void()> rewarded;
        std::function<void()> closed;
    };

    HouseAdvertPage() : SequinElement(engine::kUpdate) {}

    engine::Image* preview = nullptr;
    engine::Text* name = nullptr;
    engine::Text* countdown = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Image* progress = nullptr;
    LocalizedText* hint = nullptr;

    // Seconds before an interstitial can be closed, and a rewarded advert's running time.
    double interstitialSeconds = 3;
    double rewardedSeconds = 5;

    // False, and nothing changes, while another advert shows.
    bool Show(const HouseAdvertContent& content, Format format, Listener listener);
    bool showing() const { return _showing; }
    // Takes the page down without any event: the advert that showed is gone.
    void Dismiss();
    // Wires the close button; called once the parts are set.
    void Bind();

protected:
    void Update() override;

private:
    void Close();
    void ShowRemaining(double remaining);

    Format _format = Format::Interstitial;
    Listener _listener;
    double _elapsed = 0;
    bool _showing = false;
    bool _paidOut = false;
};
