#pragma once
// One option offered by a creation panel: the notification it sends and that notification's
// single datum. Never stored or sent, so it has no JSON form.
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Sprite;
}

struct ButtonInfo {
    ButtonInfo(std::string buttonName_, std::shared_ptr<const engine::Sprite> sprite_, std::string notification_,
               bool color_)
        : buttonName(std::move(buttonName_)),
          sprite(std::move(sprite_)),
          notification(std::move(notification_)),
          color(color_) {}

    std::string buttonName;
    std::shared_ptr<const engine::Sprite> sprite;  // may be absent
    // For a colour option, the colour in JSON form; otherwise also the option's label.
    std::string notification;
    std::function<void(const std::string&)> customNotification;
    bool color = false;
};
