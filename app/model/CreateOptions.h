#pragma once
// The option lists of the creation panels, built from the asset registry's pictures.
#include "app/model/ButtonInfo.h"

#include <memory>
#include <vector>

class WModel;

class CreateOptions {
public:
    // "FullScreen" (no cut-out) first, wherever it sits in the icons; then every other icon in
    // registry order, its data text the icon's name.
    static std::vector<ButtonInfo> Shapes(const WModel& registry);
    static std::vector<ButtonInfo> Backgrounds(const WModel& registry);
    // The multi-colour picker (with its picture), then ten fixed front colours.
    static std::vector<ButtonInfo> Colors(std::shared_ptr<const engine::Sprite> pickerPicture);
};
