#pragma once
// The profile screen, "ProfilePanel", below the header: a head card with the picture
// "ProfilePic" in its area, the name "ProfileText" and the counters "Follower Number",
// "Following Number" and "Like Number"; the tabs "AllRevizButton" and "PublishedButton"; the
// designs' "Scroll View" with its "Holder" grid, and the empty state "InitPanel" in its place.
struct ShellTheme;
namespace engine {
class GameObject;
}
class ProfilePanel;

class ProfileScreen {
public:
    static ProfilePanel& Build(engine::GameObject& parent, const ShellTheme& theme);
};
