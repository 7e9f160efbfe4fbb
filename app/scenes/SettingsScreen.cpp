/*
 * Builds the settings page as cards stacked in a scroll view. A CardList keeps the running
 * distance from the top; each helper takes a card from it and adds a title and a control. The
 * language card is the exception: its place is reserved in the middle, but the card is created
 * after the others. Once all cards are placed, the content's height is taken from the list, and
 * then the MusicPanel is added to the screen, after the controls it binds.
 */
#include "app/scenes/SettingsScreen.h"

#include "app/audio/MusicPanel.h"
#include "app/audio/SoundPanel.h"
#include "app/i18n/LanguageChooser.h"
#include "app/i18n/LocalizationManager.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/shell/UICommenPanel.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::UiObject;

namespace {

// Stacks cards down the list's content, from the top.
class CardList {
public:
    // Keeps references to the content and the theme, so the list must not outlive either. Space(3)
    // is the margin above the first card.
    CardList(GameObject& content, const ShellTheme& theme) : content_(content), theme_(theme) {
        y_ = theme.Space(3);
    }

    // Places a card at the running offset and moves the offset on by the card's height plus a gap
    // of Space(2). After a first card of 0.66 inch at Space(3), the next one starts at Space(5)
    // plus 0.66 inch.
    GameObject& Card(std::string name, float inches) {
        GameObject& card = engine::Widgets::Card(content_, std::move(name), theme_.ui);
        const float height = theme_.Inches(inches);
        ShellParts::TopRow(card, y_, height, theme_.Space(2));
        y_ += height + theme_.Space(2);
        return card;
    }
    // A card made earlier for a later slot keeps its place in the list, not its drawing order.
    GameObject& Reserve(std::string name, float inches) {
        // Only one place can be held at a time: a second call before FillReserved would overwrite
        // the first and leave an empty gap in the list.
        reserved_ = y_;
        reservedHeight_ = theme_.Inches(inches);
        y_ += reservedHeight_ + theme_.Space(2);
        reservedName_ = std::move(name);
        // No card exists yet, so this is the list's content and not something to put controls on.
        return content_;
    }
    // Creates the card at the place kept by Reserve, which must have been called before. The
    // running offset stays as it is, because Reserve has already counted this height; a second
    // call would put another card on the same spot.
    GameObject& FillReserved() {
        GameObject& card = engine::Widgets::Card(content_, reservedName_, theme_.ui);
        ShellParts::TopRow(card, reserved_, reservedHeight_, theme_.Space(2));
        return card;
    }
    // The offset already includes the gap after the last card, so Space(4) remains below it. For
    // the six cards built here that makes 3.08 inches plus Space(17).
    float height() const { return y_ + theme_.Space(2); }

private:
    GameObject& content_;
    const ShellTheme& theme_;
    float y_ = 0;
    // The top offset and height of the kept place, in the same units as `y_`.
    float reserved_ = 0, reservedHeight_ = 0;
    std::string reservedName_;
};

// The card's title at its leading side: across the top (two-row cards) or the whole height.
engine::Text& CardLabel(GameObject& card, std::string key, bool topRow, const ShellTheme& theme) {
    engine::Text& label = ShellParts::LocalizedLabel(card, "Label", std::move(key), theme.Points(15), theme.ink,
                                                     engine::TextAnchor::MiddleLeft, true, theme);
    // In a one-row card the title fills the height but stays out of the last 1.6 inches, where the
    // control sits.
    if (topRow) ShellParts::TopRow(label.gameObject(), theme.Space(1.5f), theme.Inches(0.22f), theme.Space(3));
    else UiObject::Fill(label.gameObject(), {theme.Space(3), 0}, {theme.Inches(1.6f), 0});
    return label;
}

// The lower row of a two-row card, after `lead` units kept free at the leading side.
void LowerRow(GameObject& o, float lead, const ShellTheme& theme) {
    // The row spans the card less Space(2.5) at each end and less `lead`. Shifting it by half of
    // `lead` puts the whole cut on the leading side: it starts at Space(2.5) + `lead` and still
    // ends Space(2.5) before the trailing edge.
    UiObject::Place(o, {0, 0}, {1, 0}, {0.5f, 0}, {lead / 2, theme.Space(1)},
                    {-(2 * theme.Space(2.5f) + lead), theme.Inches(0.26f)});
}

// At the trailing side of a one-row card, centred on its height.
void Trailing(GameObject& o, glm::vec2 size, const ShellTheme& theme) {
    // The pivot lies on the trailing edge, so a wider object grows inwards and the margin stays
    // Space(3).
    UiObject::Place(o, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-theme.Space(3), 0}, size);
}

void MusicVolume(CardList& list, const ShellTheme& theme) {
    GameObject& card = list.Card("MusicVolume", 0.66f);
    CardLabel(card, "Music Volume", true, theme);
    engine::Slider& slider = engine::Widgets::MakeSlider(card, "MusicSlider", theme.ui);
    LowerRow(slider.gameObject(), 0, theme);
}

void EffectVolume(CardList& list, const ShellTheme& theme) {
    GameObject& card = list.Card("SoundPanel", 0.66f);
    CardLabel(card, "Sound Effects", true, theme);
    const float size = theme.Inches(0.3f);
    engine::Button& mute = ShellParts::IconButton(card, "MuteButton", "UI/Speaker", size, theme.accentSoft, theme.accent);
    UiObject::Place(mute.gameObject(), {0, 0}, {0, 0}, {0, 0}, {theme.Space(2.5f), theme.Space(0.8f)}, glm::vec2(size));
    // The parts the effect-volume control reads: "Mute" shows the speaker or the muted
    // picture, "Image" crosses it out.
    if (GameObject* icon = mute.gameObject().GetChild(0)) icon->SetName("Mute");
    // Inset by a fifth of the button on each side, so the cross covers 0.18 of the 0.3 inch. It
    // starts hidden, which is the look of sound switched on.
    engine::Image& cross = ShellParts::Icon(mute.gameObject(), "Image", "UI/MuteCross", theme.accent);
    UiObject::Fill(cross.gameObject(), glm::vec2(size * 0.2f), glm::vec2(size * 0.2f));
    cross.gameObject().SetActive(false);
    engine::Slider& slider = engine::Widgets::MakeSlider(card, "Slider", theme.ui);
    // The button starts at Space(2.5) and is `size` wide, so this lead leaves a gap of Space(1)
    // between it and the slider.
    LowerRow(slider.gameObject(), size + theme.Space(1), theme);
    // Added once the button, its pictures and the slider exist under the names it looks up.
    SoundPanel& panel = card.AddComponent<SoundPanel>();
    panel.speaker = engine::SpriteLibrary::Get("UI/Speaker");
    panel.mute = engine::SpriteLibrary::Get("UI/Mute");
}

void MusicSwitch(CardList& list, const ShellTheme& theme) {
    GameObject& card = list.Card("MusicOnOff", 0.44f);
    CardLabel(card, "Music", false, theme);
    const glm::vec2 size{theme.Inches(0.46f), theme.Inches(0.26f)};
    GameObject& knobSwitch = UiObject::Create(card.world(), "MusicSwitch", &card);
    Trailing(knobSwitch, size, theme);
    // A corner radius of half the height rounds the ends fully: 0.13 inch on a track 0.26 inch
    // high.
    engine::Image& track = engine::Widgets::Rounded(knobSwitch, theme.accent, size.y / 2);
    engine::Button& button = knobSwitch.AddComponent<engine::Button>();
    button.SetTargetGraphic(&track);
    GameObject& knob = UiObject::Create(card.world(), "Knob", &knobSwitch);
    // Twelve percent of the height on each side leaves a knob of 76 percent, about 0.2 inch
    // across. It starts at the trailing end on an accent-coloured track, which is the look of
    // music switched on.
    const float inset = size.y * 0.12f;
    UiObject::Place(knob, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-inset, 0}, glm::vec2(size.y - 2 * inset));
    engine::Image& disc = knob.AddComponent<engine::Image>();
    disc.SetSprite(engine::ShapeSprites::Circle(64));
    disc.SetColor(theme.card);
    // The knob lets touches through, so that they reach the track, the button's own graphic.
    disc.raycastTarget = false;
}

void Terms(CardList& list, const ShellTheme& theme, const engine::Settings& settings,
           const SettingsScreen::LinkOpener& openLink) {
    GameObject& card = list.Card("TermsButton", 0.44f);
    CardLabel(card, "Terms of Service", false, theme);
    engine::Image& chevron = ShellParts::Icon(card, "Chevron", "UI/Chevron", theme.muted);
    Trailing(chevron.gameObject(), glm::vec2(theme.Inches(0.18f)), theme);
    engine::Button& button = card.AddComponent<engine::Button>();
    // The card's background is the button's graphic, so the whole card reacts and not just the
    // chevron.
    button.SetTargetGraphic(card.GetComponent<engine::Image>());
    // Read once while building; a later change of the setting does not reach this button.
    const std::string url = settings.GetString("links.termsOfService");
    // The listener keeps its own copies, since `openLink` is only a reference here and the tap
    // comes long after Build has returned. Without an address it logs a warning, and without an
    // opener it just logs the address.
    button.onClick.AddListener([openLink, url] {
        if (url.empty()) engine::Log::Warning("Settings: no terms page is configured (links.termsOfService)");
        else if (openLink) openLink(url);
        else engine::Log::Debugf("Settings: the terms page is {}", url);
    });
}

void Version(CardList& list, const ShellTheme& theme) {
    GameObject& card = list.Card("VersionCard", 0.44f);
    CardLabel(card, "Version", false, theme);
    // A plain label: the version string is shown as the device service gives it, without a
    // translation key.
    engine::Text& version = engine::Widgets::Label(card, "VersionText", card.world().services().device().Version(), theme.Points(15),
                                                   theme.muted, engine::TextAnchor::MiddleRight, false, theme.ui);
    Trailing(version.gameObject(), {theme.Inches(1.4f), theme.Inches(0.3f)}, theme);
}

void Language(CardList& list, const ShellTheme& theme, const engine::Settings& settings) {
    // Needs the place reserved in Build, and has to run after the other cards are made to become
    // the last child.
    GameObject& card = list.FillReserved();
    CardLabel(card, "Language", false, theme);
    GameObject& slot = UiObject::Create(card.world(), "LanguageSlot", &card);
    Trailing(slot, {theme.Inches(1.5f), theme.Inches(0.3f)}, theme);
    std::vector<std::string> names;
    // The chooser gets only the display names, in the order in which the languages are offered.
    for (const LocalizationManager::Offered& language : LocalizationManager::OfferedIn(settings))
        names.push_back(language.name);
    LanguageChooser::Make(slot, names, theme.ui);
}

}  // namespace

UICommenPanel& SettingsScreen::Build(GameObject& parent, const ShellTheme& theme, const engine::Settings& settings,
                                     LinkOpener openLink) {
    UICommenPanel& screen = ShellParts::Screen<UICommenPanel>(parent, "SettingsPanel", true, theme);
    GameObject& object = screen.gameObject();
    engine::ScrollRect& scroll = engine::Widgets::MakeScrollView(object, "List", false, theme.ui);
    UiObject::Fill(scroll.gameObject(), {0, 0}, {0, theme.Inches(theme.headerInches)});
    GameObject& content = scroll.content()->gameObject();

    CardList list(content, theme);
    MusicVolume(list, theme);
    EffectVolume(list, theme);
    MusicSwitch(list, theme);
    // Keeps the place between the music switch and the terms card; Language fills it further down.
    list.Reserve("LanguageCard", 0.44f);
    Terms(list, theme, settings, openLink);
    Version(list, theme);
    Language(list, theme, settings);
    // Has to come after the last card, when the running offset is final. A smaller height would
    // keep the lowest cards out of the scroll range.
    scroll.content()->SetSizeDelta({0, list.height()});
    // The slider and the switch of the music, bound with the stored values when first shown.
    MusicPanel& music = object.AddComponent<MusicPanel>();
    // The same accent that MusicSwitch gives the track when it is built.
    music.onColor = theme.accent;
    music.offColor = theme.muted;
    ShellParts::FinishScreen(object);
    return screen;
}
