/*
 * Lays out the profile page as three stacked bands inside one body: a head card, a row of two tabs
 * and the area for the designs. The bands do not measure each other. Each works out its own
 * distance from the top from the two height constants and the theme's spacing, so a change to a
 * height or gap in one helper has to be matched in those below it. Only the frame is made here:
 * the counters start at "0" and the grid starts without designs.
 */
#include "app/scenes/ProfileScreen.h"

#include "app/i18n/LocalizedText.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/home/ProfilePanel.h"
#include "app/ui/home/TabLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// The head card's height, and also the width of the picture area and the lead of the texts beside
// it. Raising it moves the name and counters sideways as well as the tabs and designs down.
constexpr float kHeadInches = 1.0f;
// Read twice: as the height of the tab row, and in the top offset of the designs below it.
constexpr float kTabInches = 0.3f;

// Fills one third of the row: the number in the upper 55 percent, the caption in the lower 45.
// `key` serves both as the translation key and as part of the cell's name, so "Likes" gives
// "LikesCounter".
void Counter(GameObject& row, int column, const char* numberName, const char* key, const ShellTheme& theme) {
    GameObject& cell = UiObject::Create(row.world(), std::string(key) + "Counter", &row);
    // The float divisor matters: an integer division would give 0 for columns 0, 1 and 2 and pile
    // the cells up. Column 2 runs from 2/3 to 1.
    const float from = column / 3.0f;
    UiObject::Place(cell, {from, 0}, {from + 1 / 3.0f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The number is a plain label, not a localised one, so no translation key is tied to its text.
    engine::Text& number = engine::Widgets::Label(cell, numberName, "0", theme.Points(17), theme.ink,
                                                  engine::TextAnchor::MiddleCenter, true, theme.ui);
    UiObject::Place(number.gameObject(), {0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Text& label = ShellParts::LocalizedLabel(cell, "Label", key, theme.Points(12), theme.muted,
                                                     engine::TextAnchor::MiddleCenter, false, theme);
    UiObject::Place(label.gameObject(), {0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

void Head(GameObject& body, const ShellTheme& theme) {
    GameObject& head = engine::Widgets::Card(body, "ProfileHead", theme.ui);
    ShellParts::TopRow(head, theme.Space(2), theme.Inches(kHeadInches), theme.Space(3));

    GameObject& area = UiObject::Create(body.world(), "PictureArea", &head);
    // Stretched over the card's height and one head height wide, which makes the area a square of
    // 1 by 1 inch.
    UiObject::Place(area, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {theme.Inches(kHeadInches), 0});
    GameObject& pic = UiObject::Create(body.world(), "ProfilePic", &area);
    // Stands on the area's bottom edge, centred sideways; 0.8 of the 1 inch is used, so 0.2 inch
    // stays free above.
    UiObject::Place(pic, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, glm::vec2(theme.Inches(0.8f)));
    engine::Image& disc = pic.AddComponent<engine::Image>();
    disc.SetSprite(engine::ShapeSprites::Circle(128));
    disc.SetColor(theme.accentSoft);
    engine::Image& person = ShellParts::Icon(pic, "Person", "Sprites/Profile_Selected", theme.accent);
    // An inset of 0.16 inch on each side leaves a figure of 0.48 inch within the 0.8 inch disc.
    UiObject::Fill(person.gameObject(), glm::vec2(theme.Inches(0.16f)), glm::vec2(theme.Inches(0.16f)));

    const float lead = theme.Inches(kHeadInches);
    engine::Text& name = ShellParts::LocalizedLabel(head, "ProfileText", "My Designs", theme.Points(17), theme.ink,
                                                    engine::TextAnchor::MiddleLeft, true, theme);
    // The anchors span the card, so the negative width is a deduction: the text starts at `lead`
    // and ends Space(2) before the trailing edge. The counters below use the same sum.
    UiObject::Place(name.gameObject(), {0, 1}, {1, 1}, {0, 1}, {lead, -theme.Space(2)},
                    {-(lead + theme.Space(2)), theme.Inches(0.15f)});
    GameObject& counters = UiObject::Create(body.world(), "Counters", &head);
    UiObject::Place(counters, {0, 0}, {1, 0}, {0, 0}, {lead, theme.Space(2)},
                    {-(lead + theme.Space(2)), theme.Inches(0.45f)});
    Counter(counters, 0, "Follower Number", "Followers", theme);
    Counter(counters, 1, "Following Number", "Following", theme);
    Counter(counters, 2, "Like Number", "Likes", theme);
}

void Tabs(GameObject& body, const ShellTheme& theme) {
    GameObject& tabs = UiObject::Create(body.world(), "Tabs", &body);
    // Space(4) is the card's own Space(2) offset from the top plus a gap of Space(2) under it.
    ShellParts::TopRow(tabs, theme.Space(4) + theme.Inches(kHeadInches), theme.Inches(kTabInches), theme.Space(3));
    struct Tab {
        const char* name;
        const char* key;
    };
    const Tab list[] = {{"AllRevizButton", "My Designs"}, {"PublishedButton", "Published"}};
    for (int i = 0; i < 2; ++i) {
        engine::Button& tab = engine::Widgets::MakeButton(tabs, list[i].name, "",
                                                          engine::Widgets::ButtonStyle::Secondary, theme.ui);
        // Each tab takes half the row, then gives up Space(1) of width around its centre. That is
        // half a unit on each side, so the two tabs stand Space(1) apart.
        UiObject::Place(tab.gameObject(), {i * 0.5f, 0}, {i * 0.5f + 0.5f, 1}, {0.5f, 0.5f}, {0, 0},
                        {-theme.Space(1), 0});
        // The button is made with an empty caption; its first child is taken as the label and gets
        // the translation key. Without a child the tab simply stays without text.
        if (GameObject* label = tab.gameObject().GetChild(0)) label->AddComponent<LocalizedText>().key = list[i].key;
        // The profile marks the tab of the page it shows.
        TabLook& look = tab.gameObject().AddComponent<TabLook>();
        look.selectedFill = theme.accent;
        look.selectedInk = theme.onAccent;
        look.idleFill = theme.accentSoft;
        look.idleInk = theme.accent;
        look.shadowRadius = theme.ui.controlHeight * 0.5f;
        look.shadowOffset = {0, -theme.Inches(0.02f)};
        // Starts with "AllRevizButton" marked, after the colours of both states are filled in.
        look.SetSelected(i == 0);
    }
}

void Designs(GameObject& body, const ShellTheme& theme) {
    // The tabs' top, Space(4) plus the head, then the tab height and a gap of Space(2). The list
    // and the empty state both use it, so they cover the same area.
    const float top = theme.Space(6) + theme.Inches(kHeadInches + kTabInches);
    engine::ScrollRect& view = engine::Widgets::MakeScrollView(body, "Scroll View", false, theme.ui);
    UiObject::Fill(view.gameObject(), {0, 0}, {0, top});
    GameObject& holder = UiObject::Create(body.world(), "Holder", &view.content()->gameObject());
    UiObject::Fill(holder, {0, 0}, {0, theme.Space(1)});
    auto& grid = holder.AddComponent<engine::GridLayoutGroup>();
    grid.childAlignment = engine::TextAnchor::UpperCenter;

    GameObject& empty = UiObject::Create(body.world(), "InitPanel", &body);
    UiObject::Fill(empty, {0, 0}, {0, top});
    engine::Image& mark = ShellParts::Icon(empty, "Mark", "Sprites/Create_Deselected", theme.muted);
    UiObject::Place(mark.gameObject(), {0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, glm::vec2(theme.Inches(0.6f)));
    engine::Text& text = ShellParts::LocalizedLabel(empty, "Text", "You have no designs yet", theme.Points(15),
                                                    theme.muted, engine::TextAnchor::MiddleCenter, false, theme);
    // Hangs from the line the mark is centred on. The mark reaches 0.3 inch below that line and
    // the text starts at 0.4, which leaves 0.1 inch between them.
    UiObject::Place(text.gameObject(), {0, 0.6f}, {1, 0.6f}, {0.5f, 1}, {0, -theme.Inches(0.4f)},
                    {-2 * theme.Space(3), theme.Inches(0.3f)});
    // The list and this panel share one place, so only the list is active at first.
    empty.SetActive(false);
}

}  // namespace

ProfilePanel& ProfileScreen::Build(GameObject& parent, const ShellTheme& theme) {
    ProfilePanel& panel = ShellParts::Screen<ProfilePanel>(parent, "ProfilePanel", true, theme);
    GameObject& screen = panel.gameObject();
    GameObject& body = UiObject::Create(screen.world(), "ProfileBody", &screen);
    // Between the header and the bottom bar, so that the last row can scroll into view.
    UiObject::Fill(body, {0, theme.Inches(theme.lowerBarInches)}, {0, theme.Inches(theme.headerInches)});
    Head(body, theme);
    Tabs(body, theme);
    Designs(body, theme);
    ShellParts::FinishScreen(screen);
    return panel;
}
