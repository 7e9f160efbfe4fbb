/*
 * Puts a design on the strip and switches its object on or off; the object's active flag is the
 * only record of whether it shows.
 */
#include "app/services/HouseBannerStrip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void HouseBannerStrip::Show(const HouseAdvertContent& content) {
    if (preview) preview->SetOverrideSprite(content.preview);
    if (name) name->SetText(content.name);
    gameObject().SetActive(true);
}

void HouseBannerStrip::Hide() { gameObject().SetActive(false); }

bool HouseBannerStrip::showing() const { return gameObject().activeSelf(); }
