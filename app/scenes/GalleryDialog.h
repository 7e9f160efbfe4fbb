#pragma once
// The desktop gallery picker's dialog, built in code: under the pop-up "GalleryPanel" a card
// with its title "GalleryTitle", the access question "GalleryQuestion" (its text and the buttons
// "GalleryDenyButton" and "GalleryAllowButton"), and the list "GalleryList" (a scroll view whose
// grid "Holder" takes the "GalleryPicture" buttons, the text "GalleryMessage" and the button
// "GalleryCancelButton"). The folder is the setting "gallery.folder", else the user's pictures.
namespace engine {
class GameObject;
class Settings;
}  // namespace engine
struct ShellTheme;
class GalleryPanel;

class GalleryDialog {
public:
    static constexpr float kWidthInches = 3.0f;
    static constexpr float kHeightInches = 4.4f;

    static GalleryPanel& Build(engine::GameObject& canvas, const ShellTheme& theme, const engine::Settings& settings);
};
