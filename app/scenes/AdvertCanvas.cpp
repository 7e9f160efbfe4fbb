/*
 * Builds the objects that show house adverts: one canvas carrying the HouseAdverts service, a
 * banner strip along its bottom edge and a page that covers it. Build makes the canvas and service
 * first, then each builder creates its visuals, hands pointers to them to a component on the strip
 * or page, hides that object and stores the component in the service. The pointers are plain
 * references into the same object tree, so replacing a child means wiring it again. Sizes come
 * from the theme in inches and points, which follow the screen's dpi.
 */
#include "app/scenes/AdvertCanvas.h"

#include "app/scenes/ShellParts.h"
#include "app/services/HouseAdvertPage.h"
#include "app/services/HouseAdverts.h"
#include "app/services/HouseBannerStrip.h"
#include "app/i18n/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::TextAnchor;
using engine::UiObject;

namespace {

// The page's card, inches: a square preview over the name, the hint and the progress.
constexpr float kCardWidth = 2.4f;
// The preview, name and hint end at 2.86 inches less 0.7 of the page's pad, which leaves at least
// 0.24 inch at the bottom for the progress bar. Taller rows need a taller card.
constexpr float kCardHeight = 3.1f;

// A pill tag with a localised caption, its left edge at the parent's top-left corner.
engine::Text& Tag(GameObject& parent, const char* name, const char* key, glm::vec2 at, const ShellTheme& theme) {
    // Pivot and anchors are both the top-left corner, so a positive x moves the tag right and a
    // negative y moves it down into the parent.
    GameObject& tag = UiObject::Create(parent.world(), name, &parent);
    UiObject::Place(tag, {0, 1}, {0, 1}, {0, 1}, at, {theme.Inches(0.62f), theme.Inches(0.18f)});
    engine::Widgets::Rounded(tag, theme.accentSoft, theme.Inches(0.09f)).raycastTarget = false;
    engine::Text& text = ShellParts::LocalizedLabel(tag, std::string(name) + "Text", key, theme.Points(11), theme.accent,
                                                   TextAnchor::MiddleCenter, true, theme);
    UiObject::Fill(text.gameObject(), {theme.Space(1), 0}, {theme.Space(1), 0});
    return text;
}

}  // namespace

HouseAdverts& AdvertCanvas::Build(GameObject& viewRoot, const engine::Settings& settings, float bannerInches) {
    engine::World& world = viewRoot.world();
    const ShellTheme theme = ShellTheme::For(world.input().dpi());
    GameObject& canvas = UiObject::CreateCanvas(world, "AdvertCanvas");
    canvas.SetParent(&viewRoot, false);
    canvas.GetComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    // The service sits on the canvas, which stays active here, and not on the strip or the page,
    // which are both switched off once built.
    HouseAdverts& service = canvas.AddComponent<HouseAdverts>();
    BuildBanner(canvas, service, bannerInches, theme);
    BuildPage(canvas, service, settings, theme);
    return service;
}

void AdvertCanvas::BuildBanner(GameObject& canvas, HouseAdverts& service, float bannerInches, const ShellTheme& theme) {
    const float height = theme.Inches(bannerInches);
    const float pad = theme.Space(1);
    GameObject& strip = UiObject::Create(canvas.world(), "AdBanner", &canvas);
    UiObject::Place(strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height});
    // The strip's image stays a press target, while the preview and the two pills give theirs up
    // so that they don't take presses from it.
    strip.AddComponent<engine::Image>().SetColor(theme.card);

    GameObject& line = UiObject::Create(canvas.world(), "AdBannerLine", &strip);
    // The hairline never gets thinner than 1: where a hundredth of an inch comes to 0.6, the
    // larger value wins.
    UiObject::Place(line, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, std::max(1.0f, theme.Inches(0.01f))});
    line.AddComponent<engine::Image>().SetColor(theme.accentSoft);

    // The square preview keeps one pad above and below, so the banner has to be taller than two
    // pads.
    const float side = height - 2 * pad;
    GameObject& previewObj = UiObject::Create(canvas.world(), "AdBannerPreview", &strip);
    UiObject::Place(previewObj, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {pad * 2, 0}, {side, side});
    engine::Image& preview = previewObj.AddComponent<engine::Image>();
    preview.preserveAspect = true;
    preview.raycastTarget = false;

    const float tagWidth = theme.Inches(0.3f);
    GameObject& tag = UiObject::Create(canvas.world(), "AdBannerTag", &strip);
    UiObject::Place(tag, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {pad * 3 + side, 0}, {tagWidth, theme.Inches(0.16f)});
    engine::Widgets::Rounded(tag, theme.coin, theme.Inches(0.05f)).raycastTarget = false;
    engine::Text& tagText = ShellParts::LocalizedLabel(tag, "AdBannerTagText", "Ad", theme.Points(10), theme.ink,
                                                      TextAnchor::MiddleCenter, true, theme);
    UiObject::Fill(tagText.gameObject());

    const float pill = theme.Inches(0.62f);
    engine::Text& name = engine::Widgets::Label(strip, "AdBannerName", "", theme.Points(14), theme.ink,
                                                TextAnchor::MiddleLeft, true, theme.ui);
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = theme.Points(10);
    name.resizeTextMaxSize = theme.Points(14);
    // The name takes what is left between tag and pill, two pads away from each. With a pad of 4,
    // a side of 40 and a tag 30 wide, the tag runs from 52 to 82 and the name starts at 90. On the
    // right the pill's width and its two-pad margin come off first.
    UiObject::Fill(name.gameObject(), {pad * 5 + side + tagWidth, 0}, {pad * 4 + pill, 0});

    GameObject& play = UiObject::Create(canvas.world(), "AdBannerAction", &strip);
    UiObject::Place(play, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-pad * 2, 0}, {pill, side * 0.8f});
    // The radius is half the pill's height of 0.8 sides, which makes its ends fully round.
    engine::Widgets::Rounded(play, theme.accent, side * 0.4f).raycastTarget = false;
    engine::Text& playText = ShellParts::LocalizedLabel(play, "AdBannerActionText", "Play", theme.Points(12), theme.onAccent,
                                                       TextAnchor::MiddleCenter, true, theme);
    UiObject::Fill(playText.gameObject());

    // The component gets its pointers before the strip is hidden and before the service learns of
    // it, so the service never holds a half-wired strip.
    HouseBannerStrip& component = strip.AddComponent<HouseBannerStrip>();
    component.preview = &preview;
    component.name = &name;
    strip.SetActive(false);
    service.bannerStrip = &component;
}

void AdvertCanvas::BuildPage(GameObject& canvas, HouseAdverts& service, const engine::Settings& settings,
                             const ShellTheme& theme) {
    engine::World& world = canvas.world();
    GameObject& page = UiObject::Create(world, "HouseAdvert", &canvas);
    UiObject::Fill(page);
    // Opaque enough to hide the app, and it takes every press while it shows.
    page.AddComponent<engine::Image>().SetColor(glm::vec4(glm::vec3(theme.ink), 0.96f));

    const float corner = theme.Space(3);
    const float round = theme.Inches(0.34f);
    engine::Button& close = ShellParts::IconButton(page, "AdvertCloseButton", "UI/Delete", round,
                                                   glm::vec4(1, 1, 1, 0.18f), glm::vec4(1));
    // The close button hangs from the top-left corner and the countdown badge from the top-right,
    // with the same size and margin, so the two can't collide on a page of normal width.
    UiObject::Place(close.gameObject(), {0, 1}, {0, 1}, {0, 1}, {corner, -corner}, {round, round});

    GameObject& clock = UiObject::Create(world, "AdvertCountdownBadge", &page);
    UiObject::Place(clock, {1, 1}, {1, 1}, {1, 1}, {-corner, -corner}, {round, round});
    engine::Image& ring = clock.AddComponent<engine::Image>();
    ring.SetSprite(engine::ShapeSprites::Ring(128, 10));
    ring.SetColor(glm::vec4(1, 1, 1, 0.7f));
    ring.raycastTarget = false;
    engine::Text& countdown = engine::Widgets::Label(clock, "AdvertCountdown", "", theme.Points(15), glm::vec4(1),
                                                     TextAnchor::MiddleCenter, true, theme.ui);
    UiObject::Fill(countdown.gameObject());

    GameObject& card = engine::Widgets::Card(page, "AdvertCard", theme.ui);
    UiObject::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                    {theme.Inches(kCardWidth), theme.Inches(kCardHeight)});
    const float pad = theme.Space(3);
    // Taking a pad off both sides of the card makes the centred preview's left edge fall exactly
    // one pad in, which the tag's position below relies on.
    const float side = theme.Inches(kCardWidth) - 2 * pad;
    GameObject& previewObj = UiObject::Create(world, "AdvertPreview", &card);
    UiObject::Place(previewObj, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -pad}, {side, side});
    engine::Image& preview = previewObj.AddComponent<engine::Image>();
    preview.preserveAspect = true;
    preview.raycastTarget = false;
    // Made after the preview so that it draws over the picture, one space in from its top-left
    // corner.
    Tag(card, "AdvertTag", "Sponsored", {pad + theme.Space(1), -pad - theme.Space(1)}, theme);

    engine::Text& name = engine::Widgets::Label(card, "AdvertName", "", theme.Points(20), theme.ink,
                                                TextAnchor::MiddleCenter, true, theme.ui);
    // A long name shrinks from 20 down to 14 points to fit its row.
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = theme.Points(14);
    name.resizeTextMaxSize = theme.Points(20);
    ShellParts::TopRow(name.gameObject(), pad * 1.3f + side, theme.Inches(0.26f), pad);

    engine::Text& hint = ShellParts::LocalizedLabel(card, "AdvertHint", "Try this design in Sequins", theme.Points(13),
                                                   theme.muted, TextAnchor::MiddleCenter, false, theme);
    // The hint starts where the name's row ends, so its 0.26 inch must change together with the
    // height given to the name.
    ShellParts::TopRow(hint.gameObject(), pad * 1.3f + side + theme.Inches(0.26f), theme.Inches(0.2f), pad);

    engine::Image& progress = engine::Widgets::ProgressBar(card, "AdvertProgress", 0, theme.coin, theme.ui);
    // The bar's returned image is the moving part, so its parent, when it has one, is what gets
    // placed. The anchors span the card's width and the negative size takes a pad off each end.
    UiObject::Place(progress.gameObject().parent() ? *progress.gameObject().parent() : progress.gameObject(),
                    {0, 0}, {1, 0}, {0.5f, 0}, {0, pad * 0.8f}, {-2 * pad, theme.Inches(0.08f)});

    HouseAdvertPage& component = page.AddComponent<HouseAdvertPage>();
    component.preview = &preview;
    component.name = &name;
    component.countdown = &countdown;
    component.closeButton = &close;
    component.progress = &progress;
    // Unlike the name and countdown, the hint is handed over as its LocalizedText, so changes to
    // it go through localisation.
    component.hint = hint.gameObject().GetComponent<LocalizedText>();
    // The component's own value is the fallback, so a missing setting leaves its default duration
    // in place.
    component.interstitialSeconds = settings.GetDouble("ads.house.interstitialSeconds", component.interstitialSeconds);
    component.rewardedSeconds = settings.GetDouble("ads.house.rewardedSeconds", component.rewardedSeconds);
    // Bind comes after the pointers and durations are set, so it starts from a complete component.
    component.Bind();
    page.SetActive(false);
    service.page = &component;
}
