#pragma once
// The header of the shell's scene, "Top Header", with the children the header panel looks up:
// "Extra Panel", the title "Text", "IncreatePanel", "BackButton", "BackButton 2" (the round back
// button of the play screen), "SettingButton", "NextButton", "EditButton" with its "Text", and
// the coin pill "CoinsHolder" with "CoinText". Back and settings sit at the leading side, next,
// edit and the coins at the trailing side; the strip is `headerInches` high.
struct ShellTheme;
namespace engine {
class GameObject;
class Text;
}  // namespace engine
class HeaderPanel;

class HeaderBar {
public:
    struct Parts {
        HeaderPanel* header = nullptr;
        engine::Text* coinText = nullptr;
    };
    static Parts Build(engine::GameObject& parent, const ShellTheme& theme);
};
