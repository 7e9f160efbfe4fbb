/*
 * Builds the home screen as two scroll views that fill one body: the vertical list, and a category
 * page that starts inactive. The list's content holds the featured bar, the holder for the rows
 * and the trending row, so they scroll together. The holders are left empty here and only get the
 * grids that arrange what is put in them later. The list reports its scroll position to HomePanel,
 * so the panel has to exist before the list is built.
 */
#include "app/scenes/HomeScreen.h"

#include "app/scenes/ShellParts.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/TrandingPanel.h"
#include "app/ui/misc/MidSize.h"
#include "app/ui/misc/TopSize.h"
#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// Used for both the page's title and the top inset of the holder under it, so the two move
// together when it changes.
constexpr float kPageTitleInches = 0.4f;

// A bar hanging from its parent's top edge; TopSize gives it its height.
TopSize& TopBar(GameObject& parent, const char* name) {
    GameObject& bar = UiObject::Create(parent.world(), name, &parent);
    UiObject::Place(bar, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return bar.AddComponent<TopSize>(0.1f);
}

engine::GridLayoutGroup& Grid(GameObject& holder, engine::GridLayoutGroup::Constraint constraint, int count,
                              glm::vec2 spacing) {
    auto& grid = holder.AddComponent<engine::GridLayoutGroup>();
    grid.constraint = constraint;
    grid.constraintCount = count;
    grid.spacing = spacing;
    return grid;
}

void CategoryList(GameObject& body, HomePanel& panel, const ShellTheme& theme) {
    engine::ScrollRect& list = engine::Widgets::MakeScrollView(body, "Categories", false, theme.ui);
    UiObject::Fill(list.gameObject());
    // The listener keeps a reference to the panel, so the panel must live as long as the list; it
    // sits on an object above the list in the tree.
    list.onValueChanged.AddListener([&panel](glm::vec2 p) { panel.OnScroledScroller(p); });
    GameObject& content = list.content()->gameObject();

    TopSize& container = TopBar(content, "FeaturedContainer");
    // The strip has to be the container's first child, because the next statement picks it up with
    // GetChild(0); nothing may be added to the container before it.
    TopBar(container.gameObject(), "FeaturedStrip");
    engine::ScrollRect& strip = engine::Widgets::MakeScrollView(*container.gameObject().GetChild(0),
                                                                "Tranding Scroll View", true, theme.ui);
    UiObject::Fill(strip.gameObject());
    auto& cards = Grid(strip.content()->gameObject(), engine::GridLayoutGroup::Constraint::FixedRowCount, 1,
                       {theme.Space(2.5f), 0});
    // Spacing applies only between cards, so the first one needs this padding to stand as far from
    // the edge as the cards stand from each other.
    cards.padding.left = theme.Space(2.5f);
    cards.childAlignment = engine::TextAnchor::MiddleLeft;

    GameObject& holder = UiObject::Create(body.world(), "Holder", &content);
    UiObject::Fill(holder);
    Grid(holder, engine::GridLayoutGroup::Constraint::FixedColumnCount, 1, {0, theme.Space(1.5f)});
    // MidSize takes the address of the container, so the container has to be built first and must
    // live as long as the holder.
    holder.AddComponent<MidSize>(&container);

    // The trending carousel's row; the home screen puts it under the rows when the trending
    // category has designs.
    GameObject& row = UiObject::Create(body.world(), "TrendingRow", &content);
    const float side = theme.Space(2.5f);
    const float chipHeight = theme.Inches(0.22f);
    GameObject& chip = UiObject::Create(body.world(), "TitleChip", &row);
    // The width is 0.55 of the row less the side, and the chip starts one side in, so its right
    // end lands at exactly 0.55: in a row 400 wide with a side of 20 it is 200 wide and runs from
    // 20 to 220.
    UiObject::Place(chip, {0, 1}, {0.55f, 1}, {0, 1}, {side, -theme.Space(0.6f)}, {-side, chipHeight});
    engine::Widgets::Rounded(chip, theme.ink, chipHeight / 2).raycastTarget = false;
    engine::Text& title = ShellParts::LocalizedLabel(chip, "Text", "Trending", theme.Points(15), glm::vec4(1),
                                                     engine::TextAnchor::MiddleLeft, true, theme);
    UiObject::Fill(title.gameObject(), {theme.Space(2), 0}, {theme.Space(2), 0});
    GameObject& deck = UiObject::Create(body.world(), "Carousel", &row);
    // Covers the lower 0.76 of the row; the part above is left for the chip.
    UiObject::Place(deck, {0, 0}, {1, 0.76f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Clear, but it catches the drags between and beside the cards.
    deck.AddComponent<engine::Image>().SetColor(glm::vec4(0));
    deck.AddComponent<TrandingPanel>();
    row.SetActive(false);
}

void CategoryPage(GameObject& body, const ShellTheme& theme) {
    engine::ScrollRect& page = engine::Widgets::MakeScrollView(body, "SpecificCategory", false, theme.ui);
    UiObject::Fill(page.gameObject());
    GameObject& content = page.content()->gameObject();

    GameObject& title = UiObject::Create(body.world(), "SpecificTitle", &content);
    // Starting two spaces down and three spaces shorter than the title's strip, the chip ends one
    // space above the holder, which starts at kPageTitleInches.
    ShellParts::TopRow(title, theme.Space(2), theme.Inches(kPageTitleInches) - theme.Space(3), theme.Space(3));
    engine::Widgets::Rounded(title, theme.ink, theme.Inches(0.1f)).raycastTarget = false;
    engine::Image& icon = ShellParts::Icon(title, "SpecificImage", "", glm::vec4(1));
    UiObject::Place(icon.gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {theme.Space(2), 0},
                    {theme.Inches(0.2f), -theme.Space(1.5f)});
    engine::Text& text = ShellParts::LocalizedLabel(title, "SpecificText", "", theme.Points(17), glm::vec4(1),
                                                    engine::TextAnchor::MiddleLeft, true, theme);
    UiObject::Fill(text.gameObject(), {theme.Inches(0.36f), 0}, {theme.Space(2), 0});
    text.raycastTarget = false;

    GameObject& holder = UiObject::Create(body.world(), "Holder", &content);
    UiObject::Fill(holder, {0, 0}, {0, theme.Inches(kPageTitleInches)});
    auto& grid = Grid(holder, engine::GridLayoutGroup::Constraint::FixedColumnCount, 2,
                      glm::vec2(theme.Space(2)));
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    page.gameObject().SetActive(false);
}

}  // namespace

HomePanel& HomeScreen::Build(GameObject& parent, const ShellTheme& theme) {
    HomePanel& panel = ShellParts::Screen<HomePanel>(parent, "HomePanel", true, theme);
    GameObject& screen = panel.gameObject();
    GameObject& body = UiObject::Create(screen.world(), "HomeBody", &screen);
    // Between the header and the bottom bar, so that the last row can scroll into view.
    UiObject::Fill(body, {0, theme.Inches(theme.lowerBarInches)}, {0, theme.Inches(theme.headerInches)});
    CategoryList(body, panel, theme);
    CategoryPage(body, theme);
    ShellParts::FinishScreen(screen);
    return panel;
}
