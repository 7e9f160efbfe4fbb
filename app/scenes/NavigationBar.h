#pragma once
// The bottom bar of the shell's scene, "Lower Panel": three items "Home", "Create" and "Profile"
// side by side (mirrored right to left), each a button with an icon "Image" over a label "Text",
// and the hairline "Extra Panel" along its top edge, shown and hidden with it. The screen
// manager gives the icons their "_Selected" / "_Deselected" sprites.
struct ShellTheme;
namespace engine {
class GameObject;
}
class UILowerPanel;

class NavigationBar {
public:
    static UILowerPanel& Build(engine::GameObject& parent, const ShellTheme& theme);
};
