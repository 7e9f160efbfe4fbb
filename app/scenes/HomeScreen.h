#pragma once
// The home screen, "HomePanel", below the header:
//   - "Categories": the vertical list; its content holds the featured container
//     "FeaturedContainer" (a TopSize) with the strip "FeaturedStrip" (a TopSize) around the
//     horizontal view "Tranding Scroll View", and the rows' "Holder" (one column, a MidSize
//     under the featured container), so the featured strip scrolls away with the rows;
//   - "SpecificCategory": the category page, inactive until a see-all opens it: a title chip
//     with "SpecificImage" and "SpecificText" over its two-column "Holder".
struct ShellTheme;
namespace engine {
class GameObject;
}
class HomePanel;

class HomeScreen {
public:
    static HomePanel& Build(engine::GameObject& parent, const ShellTheme& theme);
};
