/*
 * Builds the panels' options from registry pictures and a fixed colour table. Each option pairs a
 * notification name with one text: a picture's name, a colour as JSON, or nothing for the
 * full-screen shape and the colour picker.
 */
#include "app/model/CreateOptions.h"

#include "app/model/WModel.h"
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "engine/ui/Sprite.h"

#include <array>

namespace {

constexpr const char* kFullScreen = "FullScreen";

// The whole picture, pivot at its centre, 100 pixels per unit.
std::shared_ptr<const engine::Sprite> PictureOf(const std::shared_ptr<engine::Texture>& texture) {
    return texture ? engine::Sprite::FromTexture(texture, texture->name) : nullptr;
}

}  // namespace

std::vector<ButtonInfo> CreateOptions::Shapes(const WModel& registry) {
    std::vector<ButtonInfo> options;
    // Two passes bring the full-screen entry to the front: Star, FullScreen, Heart become
    // FullScreen, Star, Heart. Its text is empty, which stands for no cut-out.
    for (const auto& icon : registry.CreateImages)
        if (icon && icon->name == kFullScreen) options.emplace_back("Sequin.Cutout", PictureOf(icon), "", false);
    for (const auto& icon : registry.CreateImages)
        if (icon && icon->name != kFullScreen) options.emplace_back("Sequin.Cutout", PictureOf(icon), icon->name, false);
    return options;
}

std::vector<ButtonInfo> CreateOptions::Backgrounds(const WModel& registry) {
    std::vector<ButtonInfo> options;
    for (const auto& background : registry.BackgroundTextures)
        if (background) options.emplace_back("Temp.BG", PictureOf(background), background->name, false);
    return options;
}

std::vector<ButtonInfo> CreateOptions::Colors(std::shared_ptr<const engine::Sprite> pickerPicture) {
    static constexpr std::array<Color, 10> kFrontColors = {
        Color::Red(),  Color::Blue(),    Color{0.917f, 0.705f, 0.176f, 1.0f}, Color::Grey(),
        Color::Cyan(), Color::Magenta(), Color{0.976f, 0.482f, 0.501f, 1.0f}, Color::Yellow(),
        Color{1.0f, 0.7f, 0.0f, 1.0f}, Color::Green()};
    std::vector<ButtonInfo> options;
    // One more than the colours, for the picker: eleven options in all.
    options.reserve(kFrontColors.size() + 1);
    options.emplace_back("Temp.Set.Color.Front.Multi", std::move(pickerPicture), "", false);
    // Colour options carry no picture; the flag says that their text is a JSON colour and not a
    // label.
    for (const Color& c : kFrontColors) options.emplace_back("Front.Color", nullptr, JsonForm::Write(c), true);
    return options;
}
