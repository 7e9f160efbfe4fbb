#pragma once
// One design button of the browsing lists. A catalogue button shows the design's preview, its
// name and its lock state (the coin price while not bought, the adverts watched out of those
// needed, the highlight of the free design of the day); an own-design button shows its shape in
// the design's two colours and, in edit mode, a delete button.
//
// A button that follows a cost record stops following it when it is destroyed, so that the
// record never calls into a freed button and its listener lists do not grow with every visit.
#include "app/base/SequinElement.h"
#include "app/records/Color.h"
#include "app/records/SequinInfo.h"
#include "app/records/SequinJson.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine
struct CostElement;

class SequinButton : public SequinElement {
public:
    using OpenAction = std::function<void(const SequinJson&)>;
    using DeleteAction = std::function<void(SequinButton&)>;

    SequinInfo _info;
    // The design the button opens: for a catalogue button the record's design, with its
    // identifier.
    SequinJson _infoJson;
    engine::WeakRef<engine::Text> _sequinNameDisplay;
    engine::WeakRef<engine::Text> _sequinCostDisplay;
    engine::WeakRef<engine::Text> _sequinAdsDisplay;
    engine::WeakRef<engine::Image> _newItemImage;
    engine::WeakRef<engine::Image> _nameItemImage;
    engine::WeakRef<engine::Image> _iconFront;
    engine::WeakRef<engine::Image> _iconBack;
    engine::WeakRef<engine::Image> _homeImage;
    engine::WeakRef<engine::Button> _delete;

    ~SequinButton() override;

    // A catalogue design with its cost record's values.
    void Init(const SequinInfo& info, OpenAction openReviz, Color color, int cost, int adsCount, int current,
              bool bought, bool free, bool displayName);
    // An own design.
    void Init(const SequinJson& info, OpenAction openReviz, DeleteAction deleteReviz, bool displayName);
    // The catalogue form with the record of `info`'s identifier, followed from now on.
    void InitFromCostRecord(const SequinInfo& info, OpenAction openReviz, Color color, bool displayName = false);

    void GetRef();
    void OnBoughtItem(bool bought);
    void OnWatchedAd(int current, int total);
    // Listens to the record's purchase and advert events until this button goes.
    void FollowCostRecord(CostElement& record);
    void SetIcon();
    void DestroyCreateIcon();
    void SetEditMode(bool state);
    void Delete();
    const SequinJson& GetSequinJson() const { return _infoJson; }
    SequinJson& GetSequinJson() { return _infoJson; }

protected:
    void OnDestroy() override;

private:
    struct BoughtListener {
        SequinButton* button;
        std::shared_ptr<const bool> alive;
        void operator()(bool bought) const;
    };
    struct AdListener {
        SequinButton* button;
        std::shared_ptr<const bool> alive;
        void operator()(int current, int total) const;
    };

    engine::Button* OwnButton() const;
    // The size the parent's grid will give the card, taken now, so that the picture's size is
    // known while the card is set up.
    void TakeCellSize();
    // The own design's saved thumbnail, when its file is there and decodes.
    std::shared_ptr<const engine::Sprite> Thumbnail() const;
    engine::GameObject* Badge(const engine::WeakRef<engine::Text>& text) const;
    void RemoveBadge(engine::WeakRef<engine::Text>& text);
    void Click();
    void StopFollowing();

    OpenAction _openReviz;
    std::string _followedRecord;
    bool _costBadgeRemoved = false;
    bool _adsBadgeRemoved = false;
    // Set by the own-design Init: own designs have no cost record and always count as unlocked.
    bool _ownDesign = false;
};
