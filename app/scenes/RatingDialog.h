#pragma once
// The rating dialog "RatePanel" under the shell's canvas. First page (its body "Panel"): the
// title, "StarHolder" with "Star 1" … "Star 5" (buttons), "CloseButton" and "SubmitStars".
// Second page "PanelUnderRate": "StartHolderRated" with the chosen stars, the comment field
// "InputField" and "SubmitButton". Stars run from the leading side, so they mirror in a
// right-to-left language.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}
class RatingPanel;
struct ShellTheme;

class RatingDialog {
public:
    using LinkOpener = std::function<void(const std::string& url)>;
    static RatingPanel& Build(engine::GameObject& canvas, const ShellTheme& theme, LinkOpener openLink);
};
