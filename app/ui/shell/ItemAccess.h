#pragma once
// Whether an opened design plays at once, must be bought with coins or earned with adverts, as
// the price manager's state of it says; the purchase and advert dialogs and what their buttons
// do; and the item of the day, which plays from wherever the user is.
#include "app/records/SequinJson.h"

#include <functional>
#include <optional>
#include <string>

class AppUIManager;

class ItemAccess {
public:
    using Action = std::function<void()>;

    explicit ItemAccess(AppUIManager& ui) : ui_(ui) {}

    // Plays the design at once, or asks for its price or for adverts first.
    void Apply(const SequinJson& design);
    void CheckBoughtSuccessful(const SequinJson& design);
    void RunAd();
    // A rewarded advert has paid out: the design being opened plays.
    void WatchedAd();
    // Plays the item of the day; a design being played counts as left.
    void OpenFreeSequin();
    // The item of the day when the catalogue holds it.
    std::optional<SequinJson> SequinOfTheDay() const;

private:
    void OfferPurchase(const SequinJson& design, int cost);
    void OfferAdverts(const SequinJson& design);
    void OfferAdvertsAfterFailedPurchase(const SequinJson& design);
    Action LeaveFromDialog(const SequinJson& design, const std::string& category, bool defaultSequin);

    AppUIManager& ui_;
};
