/*
 * Defines the reusable pieces of the browsing screens as templates: a design's card, a plain
 * picture card and a category row with a sideways strip. Register stores each builder under a
 * name, and a builder turns a bare root object into a finished piece. Each begins with UiRoot,
 * which gives the theme for the screen's dpi, then adds children from back to front. SequinButton
 * and SequinCategoryHolder go on last, when the children they belong with exist.
 */
#include "app/scenes/BrowseTemplates.h"

#include "app/scenes/ShellParts.h"
#include "app/scenes/ShellTheme.h"
#include "app/ui/home/SequinButton.h"
#include "app/ui/home/SequinCategoryHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// The upper part of the card that the picture takes; the name sits under it.
constexpr float kPictureFrom = 0.24f;

// The template's root is a plain object: it becomes an interface object here.
ShellTheme UiRoot(GameObject& o) {
    // A root that already has a RectTransform keeps it, so it doesn't get a second one.
    if (!engine::RectTransform::Of(o)) o.AddComponent<engine::RectTransform>();
    return ShellTheme::For(o.world().input().dpi());
}

void Card(GameObject& root, const ShellTheme& theme) {
    engine::Image& card = engine::Widgets::Rounded(root, theme.card, theme.Inches(0.1f));
    card.SetShadow(glm::vec4(0.12f, 0.12f, 0.25f, 0.18f), theme.Inches(0.1f), {0, -theme.Inches(0.02f)});
    // The whole card is the button, with its background as the target graphic. Children laid over
    // it mostly turn off raycastTarget so that presses reach it.
    root.AddComponent<engine::Button>().SetTargetGraphic(&card);
}

// An area of the card above the name, inset from its edges.
void PictureArea(GameObject& o, const ShellTheme& theme, glm::vec2 shift = {0, 0}) {
    const float inset = theme.Space(1.2f);
    UiObject::Place(o, {0, kPictureFrom}, {1, 1}, {0.5f, 0.5f}, shift, {-2 * inset, -inset});
    // Place takes one inset off the height around a centred pivot, leaving half above and half
    // below; moving down by half an inset puts all of it at the top. With an inset of 10 and no
    // shift, the gaps are 10 left, right and top, and 0 towards the name.
    engine::RectTransform::Of(o)->SetAnchoredPosition(shift + glm::vec2(0, -inset / 2));
}

// A pill at the card's top trailing corner with an icon row and a text; returns the text.
engine::Text& Badge(GameObject& root, const char* name, const char* textName, glm::vec4 fill, glm::vec4 ink,
                    std::initializer_list<std::pair<const char*, glm::vec4>> icons, float widthInches,
                    const ShellTheme& theme) {
    GameObject& badge = UiObject::Create(root.world(), name, &root);
    const float h = theme.Inches(0.2f);
    UiObject::Place(badge, {1, 1}, {1, 1}, {1, 1}, {-theme.Space(1.2f), -theme.Space(1.2f)},
                    {theme.Inches(widthInches), h});
    engine::Image& pill = engine::Widgets::Rounded(badge, fill, h / 2);
    pill.raycastTarget = false;
    // x walks along the pill as icons are added and ends as the text's left inset. With h = 20 an
    // icon is 13.6 wide and the step 14.4, so two icons push the text 28.8 further in.
    float x = theme.Space(1.2f);
    for (const auto& [sprite, color] : icons) {
        engine::Image& icon = ShellParts::Icon(badge, sprite, std::string("UI/") + sprite, color);
        UiObject::Place(icon.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {x, 0}, glm::vec2(h * 0.68f));
        x += h * 0.72f;
    }
    engine::Text& text = engine::Widgets::Label(badge, textName, "", theme.Points(12), ink,
                                                engine::TextAnchor::MiddleCenter, true, theme.ui);
    UiObject::Fill(text.gameObject(), {x, 0}, {theme.Space(1), 0});
    text.raycastTarget = false;
    return text;
}

void BuildSequinButton(GameObject& root) {
    const ShellTheme theme = UiRoot(root);
    UiObject::Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, glm::vec2(theme.Inches(0.8f)));
    Card(root, theme);

    GameObject& picture = UiObject::Create(root.world(), "HomeImage", &root);
    PictureArea(picture, theme);
    engine::Image& placeholder = engine::Widgets::Rounded(picture, theme.accentSoft, theme.Inches(0.07f));
    placeholder.raycastTarget = false;
    placeholder.preserveAspect = true;

    // The back face is made first so that the front one covers it. The fifth letter tells them
    // apart, B in IconBack and F in IconFront, so renaming either must keep that difference.
    for (const char* name : {"IconBack", "IconFront"}) {
        GameObject& icon = UiObject::Create(root.world(), name, &root);
        // The back face peeks out below and beside the front one.
        const float shift = name[4] == 'B' ? theme.Inches(0.03f) : 0;
        PictureArea(icon, theme, {shift, -shift});
        engine::Image& image = icon.AddComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
    }

    GameObject& tag = UiObject::Create(root.world(), "NameImage", &root);
    UiObject::Place(tag, {0, 0}, {1, kPictureFrom}, {0.5f, 0.5f}, {0, theme.Space(0.5f)},
                    {-2 * theme.Space(1.2f), -theme.Space(1)});
    engine::Widgets::Rounded(tag, theme.accentSoft, theme.Inches(0.05f)).raycastTarget = false;

    engine::Text& name = engine::Widgets::Label(root, "Text", "", theme.Points(12), theme.ink,
                                                engine::TextAnchor::MiddleCenter, true, theme.ui);
    // Same band as the tag behind it, but inset by 1.5 spaces where the tag has 1.2, so the text
    // stays inside the coloured shape.
    UiObject::Place(name.gameObject(), {0, 0}, {1, kPictureFrom}, {0.5f, 0.5f}, {0, theme.Space(0.5f)},
                    {-2 * theme.Space(1.5f), 0});
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = theme.Points(8);
    name.resizeTextMaxSize = theme.Points(12);
    name.raycastTarget = false;

    const glm::vec4 white{1, 1, 1, 1};
    // Both badges take the same corner and are left active here. The cost pill is wider because
    // two icons use about 0.29 of its 0.56 inch, while the single advert icon uses about 0.14 of
    // 0.5.
    Badge(root, "CostBadge", "Cost", glm::vec4(glm::vec3(theme.ink), 0.88f), theme.coin,
          {{"Lock", white}, {"Coin", white}}, 0.56f, theme);
    Badge(root, "AdsBadge", "Ads", theme.accent, white, {{"Ad", white}}, 0.5f, theme);

    GameObject& marker = UiObject::Create(root.world(), "Image", &root);
    UiObject::Place(marker, {0, 1}, {0, 1}, {0, 1}, {theme.Space(1.5f), -theme.Space(1.5f)},
                    glm::vec2(theme.Inches(0.08f)));
    engine::Image& dot = marker.AddComponent<engine::Image>();
    dot.SetSprite(engine::ShapeSprites::Circle(32));
    dot.raycastTarget = false;

    const float deleteSize = theme.Inches(0.3f);
    engine::Button& del = ShellParts::IconButton(root, "Delete", "UI/Delete", deleteSize,
                                                 engine::UiTheme::Hex(0xE5484D), white);
    // The button's centre lies 0.105 inch inside the corner and its half width is 0.15, so it
    // sticks out by 0.045 inch on both edges.
    UiObject::Place(del.gameObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {-deleteSize * 0.35f, -deleteSize * 0.35f},
                    glm::vec2(deleteSize));
    // Hidden from the start, so an ordinary card shows no delete button until something switches
    // it on.
    del.gameObject().SetActive(false);

    // Added without pointers to the children, so their names and order are all that this builder
    // offers it for finding them.
    root.AddComponent<SequinButton>();
}

// A larger card whose picture fills it up to an even margin, as there is no name below. It gets a
// Button from Card but no component of its own.
void BuildRevizButton(GameObject& root) {
    const ShellTheme theme = UiRoot(root);
    UiObject::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, glm::vec2(theme.Inches(1)));
    Card(root, theme);
    GameObject& picture = UiObject::Create(root.world(), "HomeImage", &root);
    UiObject::Fill(picture, glm::vec2(theme.Space(1.2f)), glm::vec2(theme.Space(1.2f)));
    engine::Image& placeholder = engine::Widgets::Rounded(picture, theme.accentSoft, theme.Inches(0.07f));
    placeholder.raycastTarget = false;
    placeholder.preserveAspect = true;
}

void BuildCategory(GameObject& root) {
    const ShellTheme theme = UiRoot(root);
    UiObject::Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {theme.Inches(3), theme.Inches(1)});
    // The title band over the strip: the strip reaches up to this fraction of the row.
    constexpr float kStripTop = 0.76f;
    // The strip's first card starts one spacing in, so its content's width is exactly
    // (cell + spacing) per card.
    const float side = theme.Space(2.5f);
    const glm::vec4 chip = theme.ink;

    // The title chip and the see-all pill keep their physical height however tall the row is.
    const float chipHeight = theme.Inches(0.22f);
    const float chipTop = -theme.Space(0.6f);
    GameObject& titleBack = UiObject::Create(root.world(), "TitleChip", &root);
    // The chip starts one side margin in and ends at 55% of the row, because the same margin comes
    // off its width: in a row 300 wide with a margin of 10 it runs from 10 to 165.
    UiObject::Place(titleBack, {0, 1}, {0.55f, 1}, {0, 1}, {side, chipTop}, {-side, chipHeight});
    engine::Widgets::Rounded(titleBack, chip, chipHeight / 2).raycastTarget = false;

    engine::Image& icon = ShellParts::Icon(root, "Icon", "", glm::vec4(1));
    // The pivot is at the icon's middle, so half a chip height below the chip's top centres it in
    // the chip.
    UiObject::Place(icon.gameObject(), {0, 1}, {0, 1}, {0, 0.5f}, {side + theme.Space(1.5f), chipTop - chipHeight / 2},
                    glm::vec2(theme.Inches(0.16f)));

    engine::Text& name = ShellParts::LocalizedLabel(root, "Text", "", theme.Points(15), glm::vec4(1),
                                                    engine::TextAnchor::MiddleLeft, true, theme);
    // The text starts 0.28 inch into the chip, leaving room for the icon, and ends 0.02 inch
    // before the chip's right end.
    UiObject::Place(name.gameObject(), {0, 1}, {0.55f, 1}, {0, 1}, {side + theme.Inches(0.28f), chipTop},
                    {-(side + theme.Inches(0.3f)), chipHeight});
    name.raycastTarget = false;

    const float buttonWidth = theme.Inches(0.78f);
    GameObject& seeAll = UiObject::Create(root.world(), "Button", &root);
    UiObject::Place(seeAll, {1, 1}, {1, 1}, {1, 1}, {-side, chipTop}, {buttonWidth, chipHeight});
    engine::Image& pill = engine::Widgets::Rounded(seeAll, chip, chipHeight / 2);
    seeAll.AddComponent<engine::Button>().SetTargetGraphic(&pill);
    engine::Text& label = ShellParts::LocalizedLabel(seeAll, "AllText", "See All", theme.Points(12), glm::vec4(1),
                                                     engine::TextAnchor::MiddleCenter, true, theme);
    UiObject::Fill(label.gameObject(), {theme.Space(1), 0}, {theme.Space(1), 0});
    label.raycastTarget = false;

    engine::ScrollRect& strip = engine::Widgets::MakeScrollView(root, "Scroll View", true, theme.ui);
    // The strip scales with the row while the chip and pill do not; in the starting one-inch row
    // they have the upper 0.24 inch.
    UiObject::Place(strip.gameObject(), {0, 0}, {1, kStripTop}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& grid = strip.content()->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    // A single row makes the grid grow sideways, the direction in which this view scrolls.
    grid.constraintCount = 1;
    grid.spacing = {side, 0};
    // With cells of 80 and a spacing of 10, three cards take 10 + 240 + 20 = 270, which is three
    // times 90. A right padding would break that sum.
    grid.padding.left = side;

    root.AddComponent<SequinCategoryHolder>();
}

}  // namespace

// Only the names and builder functions are stored here, so this has to run before anything asks
// for a template by one of these names.
void BrowseTemplates::Register() {
    engine::Templates::Register(engine::Prefab("SequinButton", BuildSequinButton));
    engine::Templates::Register(engine::Prefab("RevizButton", BuildRevizButton));
    engine::Templates::Register(engine::Prefab("Category", BuildCategory));
}
