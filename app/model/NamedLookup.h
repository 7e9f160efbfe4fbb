#pragma once
// The registry's lookups by name: a front-to-back scan for the first item whose name equals the
// given one exactly; a miss logs `message` followed by the name (debug only) and gives none.
#include "engine/core/Log.h"

#include <memory>
#include <string_view>
#include <vector>

template <class T>
std::shared_ptr<T> FindByName(const std::vector<std::shared_ptr<T>>& items, std::string_view name,
                              std::string_view message) {
    for (const auto& item : items) {
        if (!item) continue;
        if constexpr (requires { item->name(); }) {
            if (item->name() == name) return item;
        } else {
            if (item->name == name) return item;
        }
    }
    engine::Log::Debugf("{}{}", message, name);
    return nullptr;
}
