#pragma once
// The loading screen, "LoadingPanel": the app's name and a spinning mark on the page colour,
// over everything while the interface starts. It takes every press meant for what is under it.
struct ShellTheme;
namespace engine {
class GameObject;
}

class LoadingScreen {
public:
    static engine::GameObject& Build(engine::GameObject& parent, const ShellTheme& theme);
};
