#pragma once
// What drive mode needs from the program that runs it; each hook may be empty where the run has
// no such thing (no renderer, no app root in the widget gallery).
#include <nlohmann/json_fwd.hpp>

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine
class SequinApp;

struct DriveHooks {
    // Runs one whole frame (tick, render, present).
    std::function<void()> stepFrame{};
    // Writes a screenshot of the last frame; returns an error text on failure.
    std::function<std::optional<std::string>(const std::string& file)> screenshot{};
    std::function<engine::GameObject*()> currentSurface{};
    std::function<engine::GameObject*()> background{};
    // Every stored preference as a JSON object.
    std::function<nlohmann::ordered_json()> preferences{};
    // Turns a JSON object of a notification's data into the record that notification carries.
    std::function<std::optional<std::any>(const std::string& name, const nlohmann::ordered_json& object)> record{};
    // The app's root, which notifications go through.
    std::function<SequinApp*()> root{};
};
