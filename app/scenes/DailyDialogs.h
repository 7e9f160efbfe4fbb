#pragma once
// The two dialogs of the day under the shell's canvas: "RevizOfTheDay" (the design of the day:
// "Panel/Image" for its preview, "PlayButton", "CloseButton") and "DailyBonus" (the bonus:
// "TextCoin", "Open", "Close"), and the template "UI/Coin" of the bonus's flying coins.
namespace engine {
class GameObject;
}
class AppUIManager;
struct ShellTheme;

class DailyDialogs {
public:
    static void Build(engine::GameObject& canvas, const ShellTheme& theme);
    // The design of the day's play button opens it through the screen manager.
    static void Bind(engine::GameObject& canvas, AppUIManager& manager);
};
