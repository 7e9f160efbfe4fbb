/*
 * Sets up one design card in one of two forms and routes its taps. Both Init forms start with
 * GetRef, which finds the parts by name and clears the design, then fill in texts, pictures and
 * badges and install fresh click listeners. The catalogue form can also put listeners on a cost
 * record, whose events come back through OnBoughtItem and OnWatchedAd until StopFollowing takes
 * them out. Parts are held as weak references and tested before use, so a part that is not there
 * is passed over.
 */
#include "app/ui/home/SequinButton.h"

#include "app/core/SequinApp.h"
#include "app/economy/PriceManager.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/ui/home/CardPreviews.h"
#include "app/ui/home/MissingPreviews.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// With directChild only the immediate children are compared and the first match wins; otherwise
// the lookup goes through AppUIManager::GetTransform. A missing object and an object without a T
// both give null.
template <class T>
T* Named(engine::GameObject& root, std::string_view name, bool directChild) {
    engine::GameObject* found = nullptr;
    if (directChild) {
        for (const auto& child : root.children())
            if (child->name() == name) {
                found = child.get();
                break;
            }
    } else {
        found = AppUIManager::GetTransform(&root, name);
    }
    return found ? found->GetComponent<T>() : nullptr;
}

std::string Counter(int current, int total) { return std::to_string(current) + "/" + std::to_string(total); }

// Only the space counts as invisible: an empty name or one of three spaces gives false, "a " gives
// true.
bool HasVisibleCharacter(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c != ' '; });
}

}  // namespace

SequinButton::~SequinButton() = default;

// Must run before the design is stored, because its last step empties _infoJson. The delete mark,
// name tag and badges start hidden, and the Init forms show what they need.
void SequinButton::GetRef() {
    engine::GameObject& root = gameObject();
    _sequinNameDisplay.Reset(Named<engine::Text>(root, "Text", false));
    _sequinCostDisplay.Reset(Named<engine::Text>(root, "Cost", false));
    _sequinAdsDisplay.Reset(Named<engine::Text>(root, "Ads", false));
    _newItemImage.Reset(Named<engine::Image>(root, "Image", true));
    _nameItemImage.Reset(Named<engine::Image>(root, "NameImage", true));
    _iconFront.Reset(Named<engine::Image>(root, "IconFront", true));
    _iconBack.Reset(Named<engine::Image>(root, "IconBack", false));
    _homeImage.Reset(Named<engine::Image>(root, "HomeImage", false));
    _delete.Reset(Named<engine::Button>(root, "Delete", true));
    if (engine::Button* del = _delete.get()) del->gameObject().SetActive(false);
    if (engine::Image* tag = _nameItemImage.get()) tag->gameObject().SetActive(false);
    if (engine::GameObject* badge = Badge(_sequinCostDisplay)) badge->SetActive(false);
    if (engine::GameObject* badge = Badge(_sequinAdsDisplay)) badge->SetActive(false);
    _infoJson = SequinJson{};
}

// The badge is the text's parent object, so hiding it hides the text as well.
engine::GameObject* SequinButton::Badge(const engine::WeakRef<engine::Text>& text) const {
    engine::Text* t = text.get();
    return t ? t->gameObject().parent() : nullptr;
}

// The reference is cleared last, since the badge is found through it. From then on Badge gives
// null for this text and later updates have no effect.
void SequinButton::RemoveBadge(engine::WeakRef<engine::Text>& text) {
    if (engine::GameObject* badge = Badge(text)) {
        badge->SetActive(false);
        world().Destroy(*badge);
    }
    text.Reset(nullptr);
}

engine::Button* SequinButton::OwnButton() const { return GetComponent<engine::Button>(); }

void SequinButton::Init(const SequinInfo& info, OpenAction openReviz, Color color, int cost, int adsCount,
                        int current, bool bought, bool free, bool displayName) {
    GetRef();
    _info = info;
    // A record without json leaves a blank design that carries only the identifier. The identifier
    // is written after the copy so that it wins over the ID inside the json, because Click looks
    // up the lock state by it.
    if (info.json) _infoJson = *info.json;
    _infoJson.ID = info.identifier;
    _openReviz = std::move(openReviz);

    if (engine::Text* name = _sequinNameDisplay.get()) name->SetText(info.name);
    if (engine::Image* marker = _newItemImage.get()) marker->SetColor(Vec(color));
    if (engine::Image* tag = _nameItemImage.get()) tag->gameObject().SetActive(displayName);

    // A price of 0 removes the badge for good. Otherwise it is kept even while hidden, since
    // OnBoughtItem may switch it either way: price 150, not bought, shows "150".
    if (cost != 0) {
        if (engine::GameObject* badge = Badge(_sequinCostDisplay)) badge->SetActive(!bought);
        if (engine::Text* text = _sequinCostDisplay.get()) text->SetText(std::to_string(cost));
    } else {
        RemoveBadge(_sequinCostDisplay);
        _costBadgeRemoved = true;
    }
    if (free && PriceManager::instance)
        if (engine::Image* own = GetComponent<engine::Image>()) own->SetColor(Vec(PriceManager::instance->freeHighlightSequin));
    // With 3 adverts needed and 1 watched the badge reads "1/3". At 3 of 3, or once the design is
    // bought, it is hidden but kept for OnWatchedAd.
    if (adsCount != 0) {
        if (engine::GameObject* badge = Badge(_sequinAdsDisplay)) badge->SetActive(current < adsCount && !bought);
        if (engine::Text* text = _sequinAdsDisplay.get()) text->SetText(Counter(current, adsCount));
    } else {
        RemoveBadge(_sequinAdsDisplay);
        _adsBadgeRemoved = true;
    }

    if (engine::Button* button = OwnButton()) {
        // Without this, a second Init on the same card would add a second listener and one tap
        // would open the design twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { Click(); });
    }
    if (engine::Image* marker = _newItemImage.get()) marker->gameObject().SetActive(false);
    if (engine::Image* picture = _homeImage.get()) {
        const RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
        engine::SpritePtr preview = runtime ? runtime->GetSpecificSequinSprite(info.name) : nullptr;
        if (!preview) MissingPreviews::Report(world(), info.name, info.identifier);
        TakeCellSize();
        CardPreviews::ShowOn(*picture, preview);
    }
    // A catalogue card shows its preview picture, so the two shape images of the own-design form
    // go.
    DestroyCreateIcon();
}

void SequinButton::TakeCellSize() {
    engine::GameObject* parent = gameObject().parent();
    auto* grid = parent ? parent->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (engine::RectTransform* root = engine::RectTransform::Of(gameObject()); root && grid)
        root->SetSizeDelta(grid->cellSize);
}

// Without a price manager the design gets cost 0 and 0 adverts, which removes both badges, and no
// record is followed. With one, customAction is passed as the number of adverts needed and
// currentAction as the number watched.
void SequinButton::InitFromCostRecord(const SequinInfo& info, OpenAction openReviz, Color color, bool displayName) {
    PriceManager* prices = PriceManager::instance;
    if (!prices) {
        Init(info, std::move(openReviz), color, 0, 0, 0, false, false, displayName);
        return;
    }
    CostElement& record = prices->GetCostElement(info.identifier);
    const bool free = info.identifier == prices->GetSequinOfTheDay();
    Init(info, std::move(openReviz), color, record.cost, record.customAction, record.currentAction, record.bought,
         free, displayName);
    // Looked up again: asking for the design of the day may have reset a missing record.
    FollowCostRecord(prices->GetCostElement(info.identifier));
}

void SequinButton::Init(const SequinJson& info, OpenAction openReviz, DeleteAction deleteReviz, bool displayName) {
    GetRef();
    RemoveBadge(_sequinCostDisplay);
    RemoveBadge(_sequinAdsDisplay);
    _costBadgeRemoved = _adsBadgeRemoved = true;
    _ownDesign = true;
    if (engine::Image* marker = _newItemImage.get()) marker->gameObject().SetActive(false);
    // Stored after GetRef, which empties it, and before Thumbnail and SetIcon, which read it.
    _infoJson = info;
    _openReviz = std::move(openReviz);
    if (engine::Text* name = _sequinNameDisplay.get()) name->SetText(info.Name);
    // The thumbnail saved with the design stands for it where the file is there; else its shape
    // in its two colours.
    if (engine::SpritePtr thumbnail = Thumbnail()) {
        DestroyCreateIcon();
        if (engine::Image* picture = _homeImage.get()) picture->SetOverrideSprite(std::move(thumbnail));
    } else {
        // One picture form survives: here the shape images stay and the home picture is destroyed,
        // while the branch above does the reverse.
        SetIcon();
        if (engine::Image* picture = _homeImage.get()) {
            picture->gameObject().SetActive(false);
            world().Destroy(picture->gameObject());
            _homeImage.Reset(nullptr);
        }
    }
    if (engine::Image* tag = _nameItemImage.get())
        tag->gameObject().SetActive(displayName && HasVisibleCharacter(info.Name));
    if (engine::Button* del = _delete.get()) {
        del->onClick.RemoveAllListeners();
        // The action gets the card itself rather than its design, which lets it call Delete on
        // this card.
        del->onClick.AddListener([this, deleteReviz = std::move(deleteReviz)] {
            if (deleteReviz) deleteReviz(*this);
        });
    }
    if (engine::Button* button = OwnButton()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { Click(); });
    }
}

void SequinButton::Click() {
    engine::Button* del = _delete.get();
    // A visible delete mark means edit mode, where a tap on the card must not open the design.
    if (del && del->gameObject().activeSelf()) return;
    if (_openReviz) _openReviz(_infoJson);
    // A locked catalogue design shows its dialog instead of counting as an opening.
    PriceManager* prices = PriceManager::instance;
    // An own design settles the test first, so no price record is looked up for its ID. Without a
    // price manager a design counts as unlocked.
    const bool unlocked = _ownDesign || !prices || prices->GetElementState(_infoJson.ID) == ElementState::Unlocked;
    if (unlocked)
        if (SequinApp* root = app()) root->checkIfInterstitialInShouldShow();
}

// Works both ways: false brings the badge back. For a design that had price 0 the badge is gone
// and nothing happens.
void SequinButton::OnBoughtItem(bool bought) {
    if (engine::GameObject* badge = Badge(_sequinCostDisplay)) badge->SetActive(!bought);
}

// For 2 of 3 the badge is shown and reads "2/3"; for 3 of 3 it is hidden.
void SequinButton::OnWatchedAd(int current, int total) {
    if (_adsBadgeRemoved) return;
    engine::GameObject* badge = Badge(_sequinAdsDisplay);
    if (!badge) return;
    if (current != total) {
        badge->SetActive(true);
        if (engine::Text* text = _sequinAdsDisplay.get()) text->SetText(Counter(current, total));
    } else {
        badge->SetActive(false);
    }
}

// The token is tested before the raw button pointer is used. The listener shares ownership of the
// token, so the test itself stays valid after the button has gone.
void SequinButton::BoughtListener::operator()(bool bought) const {
    if (alive && *alive) button->OnBoughtItem(bought);
}

void SequinButton::AdListener::operator()(int current, int total) const {
    if (alive && *alive) button->OnWatchedAd(current, total);
}

// Stops first, so that a card set up again for another design listens to one record at a time. The
// identifier is kept instead of a pointer, and the record is looked up afresh when the listeners
// come out.
void SequinButton::FollowCostRecord(CostElement& record) {
    StopFollowing();
    _followedRecord = record.identifier;
    record.OnUnlocked.emplace_back(BoughtListener{this, AliveToken()});
    record.OnCustomAction.emplace_back(AdListener{this, AliveToken()});
}

// Other cards may listen to the same record, so only entries whose button is this one are erased.
// std::function::target needs a type that can be named and gives null for a callable of another
// type; that is why the listeners are structs and not lambdas. With nothing followed the call
// returns at once.
void SequinButton::StopFollowing() {
    if (_followedRecord.empty() || !PriceManager::instance) return;
    CostElement& record = PriceManager::instance->GetCostElement(_followedRecord);
    std::erase_if(record.OnUnlocked, [this](const auto& f) {
        const auto* l = f.template target<BoughtListener>();
        return l && l->button == this;
    });
    std::erase_if(record.OnCustomAction, [this](const auto& f) {
        const auto* l = f.template target<AdListener>();
        return l && l->button == this;
    });
    _followedRecord.clear();
}

void SequinButton::OnDestroy() { StopFollowing(); }

// An empty CutoutImage selects the icon named "FullScreen". Both images share one sprite and
// differ in colour; when no texture is found they get a null sprite but are still coloured and
// switched on.
void SequinButton::SetIcon() {
    const WModel* registry = app() ? app()->GetModel<WModel>() : nullptr;
    const std::string name = _infoJson.CutoutImage.empty() ? std::string("FullScreen") : _infoJson.CutoutImage;
    std::shared_ptr<engine::Texture> texture = registry ? registry->GetIconByName(name) : nullptr;
    engine::SpritePtr sprite;
    if (texture) {
        const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        sprite = engine::Sprite::Create(texture, whole, {1, 1}, 100);
    }
    if (engine::Image* front = _iconFront.get()) {
        front->SetSprite(sprite);
        front->SetColor(Vec(_infoJson.FrontColor));
        front->gameObject().SetActive(true);
    }
    if (engine::Image* back = _iconBack.get()) {
        back->SetSprite(sprite);
        back->SetColor(Vec(_infoJson.BackColor));
        back->gameObject().SetActive(true);
    }
}

// Each failure gives null, which makes Init fall back to the shape. An empty Icon or an absent
// file passes silently; a file that is there but cannot be read or decoded logs a warning.
engine::SpritePtr SequinButton::Thumbnail() const {
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    if (!runtime || _infoJson.Icon.empty()) return nullptr;
    const auto path = runtime->ownDesigns().ThumbnailPath(_infoJson.Icon);
    std::error_code error;
    // The overload with an error_code reports a file system problem through it instead of
    // throwing.
    if (!path || !std::filesystem::is_regular_file(*path, error)) return nullptr;
    const auto bytes = engine::ImageFile::Read(path->string());
    auto picture = bytes ? engine::JpegDecoder::Decode(*bytes) : std::nullopt;
    if (!picture) {
        engine::Log::Warningf("SequinButton: the thumbnail {} does not decode; the shape stands for it", path->string());
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*picture)), _infoJson.Icon);
}

// Clearing both references makes a later SetIcon skip these images.
void SequinButton::DestroyCreateIcon() {
    for (engine::WeakRef<engine::Image>* icon : {&_iconFront, &_iconBack}) {
        if (engine::Image* image = icon->get()) {
            image->gameObject().SetActive(false);
            world().Destroy(image->gameObject());
        }
        icon->Reset(nullptr);
    }
}

void SequinButton::SetEditMode(bool state) {
    if (engine::Button* del = _delete.get()) del->gameObject().SetActive(state);
}

// Hides the card before counting, so the count covers the cards that remain: with three shown,
// deleting one leaves 2 and the grid switches to upper-left alignment. childCount still includes
// the hidden card. The stored design is then removed by its ID, while the card object is only
// hidden here.
void SequinButton::Delete() {
    gameObject().SetActive(false);
    engine::GameObject* parent = gameObject().parent();
    if (parent) {
        int active = 0;
        for (const auto& child : parent->children())
            if (child->activeSelf()) ++active;
        if (active == 2 || parent->childCount() == 2)
            if (auto* grid = parent->GetComponent<engine::GridLayoutGroup>()) grid->childAlignment = engine::TextAnchor::UpperLeft;
    }
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    if (runtime) runtime->DeleteCreatedReviz(_infoJson.ID);
}
