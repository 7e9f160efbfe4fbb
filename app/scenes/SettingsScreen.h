#pragma once
// The settings screen, "SettingsPanel": a scrolling list of cards under the header.
//   - "MusicVolume": the music volume, slider "MusicSlider";
//   - "SoundPanel": the effect volume with its mute control, in the parts the effect-volume
//     control looks up: the button "MuteButton" with the speaker picture "Mute" and the
//     crossed-out overlay "Image", and the slider "Slider";
//   - "MusicOnOff": the music switch "MusicSwitch", a track with its "Knob";
//   - "LanguageCard": the language chooser of the offered languages, in "LanguageSlot";
//   - "TermsButton": opens the terms page through `openLink`;
//   - "VersionCard": the app's version in "VersionText".
// The effect-volume control (SoundPanel) sits on its card; the music's slider and switch are
// bound by the screen's MusicPanel.
// The language card is the last child, so that the chooser's list opens over the cards below it.
#include <functional>
#include <string>

struct ShellTheme;
namespace engine {
class GameObject;
class Settings;
}  // namespace engine
class UICommenPanel;

class SettingsScreen {
public:
    using LinkOpener = std::function<void(const std::string& url)>;

    static UICommenPanel& Build(engine::GameObject& parent, const ShellTheme& theme, const engine::Settings& settings,
                                LinkOpener openLink);
};
