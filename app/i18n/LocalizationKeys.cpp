#include "app/i18n/LocalizationKeys.h"

#include <array>

namespace {

constexpr std::array kKeys = std::to_array<std::string_view>({
    // Header titles of the screens and of the create steps.
    "REVIZ", "Settings", "PROFILE", "Select Shape", "Select ColorF", "Select ColorB", "Select Background",
    // Bottom bar.
    "Home", "Create", "Profile",
    // Buttons shared by the dialogs.
    "OK", "Yes", "Cancel",
    // Gallery access before a photo is put on the sequins.
    "Camera Access Title", "Camera Access Message",
    // The desktop's picture picker and pictures dropped on the window.
    "Select a picture", "Gallery Access Question", "Allow", "Don't Allow", "No pictures found",
    "Pictures folder unavailable", "Your Picture", "Drop On Color Step", "Not A Picture", "Picture Too Large",
    "Picture Not Readable",
    // Play screen: the mixing gauge and the extra buttons.
    "Finished Mixing", "Now you mixed your putty!", "Reset", "Front Photo", "Back Photo", "Add Favorite",
    "Remove Favorite",
    // Daily rewards: the bonus coins and the design of the day.
    "Daily Bonus", "You got", "Collect", "Sequin of the Day", "Play it for free today!", "Play",
    // Quitting from home.
    "Quit", "Are you sure you want to quit the game?",
    // Locked designs: coins, adverts, and the purchase that fails.
    "Buy Item!", "Want to buy it", "Watch Ads", "You need to watch ads to unlock", "Watch", "Failed",
    "Sorry Not enough credits", "In app watch button",
    // The house adverts, and a rewarded advert asked for before one is ready.
    "Sponsored", "Ad", "Try this design in Sequins", "Watch to the end to unlock", "Reward earned", "No video ready",
    // Home and the category rows.
    "See All", "Free Today",
    // Categories of the shipped catalogue, and the favourites made on the device.
    "Trending", "Colors", "Faces", "Fruits", "Shapes", "Animals", "Patterns", "Favorite",
    // Profile.
    "Edit", "Done", "DELETE", "Are you sure you want to delete ", "Delete", "My Designs", "Published",
    "Followers", "Following", "Likes", "You have no designs yet",
    // Create: the colour overlays and the naming dialog.
    "Random", "Multi", "Name Your Design", "Design name", "Save",
    // Settings.
    "Music", "Music Volume", "Sound Effects", "Language", "Terms of Service", "Version",
    // Rating and the tutorial.
    "Rate Us", "Do you enjoy the app?", "Tell us what you think", "Submit", "Thank you!",
    "Swipe to flip the sequins",
    // Start-up.
    "Loading",
    // Consent and the blocked version.
    "Before you start", "Consent text", "Accept", "Update needed", "Blocked text", "Get the latest version",
});

}  // namespace

std::span<const std::string_view> LocalizationKeys::All() { return kKeys; }
