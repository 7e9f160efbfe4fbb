/*
 * Registers the mask in its rect transform's parts while enabled; disabling clears the slot only
 * if it still holds this mask, so a later one survives.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::OnEnable() {
    registered_ = RectTransform::Of(gameObject());
    if (!registered_) {
        Log::Warningf("RectMask: \"{}\" has no RectTransform", gameObject().name());
        return;
    }
    registered_->parts().mask = this;
}

void RectMask::OnDisable() {
    if (registered_ && registered_->parts().mask == this) registered_->parts().mask = nullptr;
    registered_ = nullptr;
}

}  // namespace engine
