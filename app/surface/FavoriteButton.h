#pragma once
// The extra button that adds the catalogue design being played to the favourites, or takes it
// out again when it is there already. Its icon and label show which of the two holds; home's
// favourites row follows at once. The notification it sends ("AddFavorite") changes nothing.
#include "app/surface/ButtonInGameDisplay.h"

#include <string>

class FavoriteButton : public ButtonInGameDisplay {
public:
    static constexpr const char* kAddKey = "Add Favorite";
    static constexpr const char* kRemoveKey = "Remove Favorite";
    static constexpr const char* kAddSprite = "UI/Heart";
    static constexpr const char* kRemoveSprite = "UI/HeartFilled";

    void Notify() override;
    // Whether the design being played is a favourite (false when there is none).
    bool ShowsFavorite() const { return _favorite; }

protected:
    void OnEnable() override;

private:
    void ShowState();
    // The catalogue identifier of the design being played; empty when none.
    std::string PlayedDesign() const;

    bool _favorite = false;
};
