/*
 * Builds a canvas with a fixed header and a scrolling column of cards, one card per kind of
 * widget. Build makes the canvas, then calls one function per card; each asks Page for a card,
 * which Page puts below the last one, and fills it. Translated texts are registered with
 * GalleryLanguage as they are made, and the header's button later calls Toggle to rewrite them in
 * place. A text must therefore have its English wording and alignment before it is registered.
 */
#include "app/ui/gallery/WidgetGallery.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleColorPicker.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

#include <fmt/core.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

// The page is made of nothing but engine widgets.
using namespace engine;

namespace {

constexpr float kWidth = 500;   // cards, canvas units
constexpr float kMargin = 20;
// Used twice: as the header bar's height, and as the top inset that keeps the scroll view below
// it.
constexpr float kHeader = 92;

// Arabic is shown shaped, in display order; the text keeps the logical form it came from.
void ShowArabic(Text& text, std::string_view logical) {
    text.SetText(ArabicShaper::Shape(logical, ArabicShaper::Direction::RightToLeft), std::string(logical));
}

// Switches the page between English and Arabic (texts shaped, the canvas right to left), so
// both can be reviewed on the same widgets.
class GalleryLanguage final : public Component {
public:
    // Without `mirror` the text keeps the side it names in the mirrored page.
    void Add(Text& text, const char* arabic, bool mirror = true) {
        // Takes a snapshot of the text as it is now. Toggling back to English restores this
        // wording and alignment, so later changes to the widget are lost then.
        entries_.push_back({&text, text.text(), text.source(), arabic, text.alignment, mirror});
    }
    // A text that is not translated and keeps the side it is aligned to in the mirrored page.
    void KeepSide(Text& text) { sided_.push_back({&text, text.alignment}); }
    bool arabic() const { return arabic_; }
    void Toggle() {
        arabic_ = !arabic_;
        // The canvas is looked up on this component's own object, which is why Build adds the
        // component to the canvas.
        if (Canvas* canvas = GetComponent<Canvas>())
            canvas->direction = arabic_ ? LayoutDirection::RightToLeft : LayoutDirection::LeftToRight;
        for (Entry& e : entries_) {
            Text* t = e.text.get();
            // The widget may have been destroyed since it was registered.
            if (!t) continue;
            if (arabic_) ShowArabic(*t, e.arabic);
            else t->SetText(e.english, e.englishSource);
            // Changing the anchor cancels the mirroring of the page: the text named "Left" gets
            // the right-hand anchor, which the right-to-left canvas shows on the left again.
            t->alignment = arabic_ && !e.mirror ? MirroredAnchor(e.alignment) : e.alignment;
            // Negative spacing goes with display-order text, as in Arabic(). English gets 1
            // whatever the text had before.
            t->lineSpacing = arabic_ ? -1.0f : 1.0f;
        }
        // These keep their wording and line spacing; only the anchor is swapped, against the
        // mirroring.
        for (auto& [text, alignment] : sided_)
            if (Text* t = text.get()) t->alignment = arabic_ ? MirroredAnchor(alignment) : alignment;
    }

private:
    // What Toggle needs to write either language. The values are those from registration, never
    // read back from the widget, so toggling many times does not drift.
    struct Entry {
        WeakRef<Text> text;
        std::string english, englishSource, arabic;
        TextAnchor alignment;
        bool mirror;
    };
    std::vector<Entry> entries_;
    std::vector<std::pair<WeakRef<Text>, TextAnchor>> sided_;
    bool arabic_ = false;
};

// A label in a rectangle lower than the interface font's line box (whose Arabic letters reach
// far up and down): its lines are let through rather than truncated away.
Text& KeepLines(Text& text) {
    text.verticalOverflow = VerticalWrapMode::Overflow;
    return text;
}

// Stacks titled cards down the page's content.
class Page {
public:
    Page(GameObject& content, const UiTheme& theme, GalleryLanguage& language)
        : content_(content), theme_(theme), language_(language) {}

    void Both(Text& text, const char* arabic, bool mirror = true) { language_.Add(text, arabic, mirror); }
    void KeepSide(Text& text) { language_.KeepSide(text); }
    void Both(Button& button, const char* arabic) {
        // The button's first Text is taken as its caption; a button without one is left out.
        if (Text* t = button.gameObject().GetComponentInChildren<Text>()) Both(*t, arabic);
    }

    // A card of the given height with a title; returns the card.
    GameObject& Section(const std::string& title, const char* arabic, float height) {
        GameObject& card = Widgets::Card(content_, title);
        // y_ counts downwards from the top of the content while canvas y goes up, hence the minus.
        // The first card sits at -20.
        UiObject::Place(card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -y_}, {kWidth, height});
        Text& t = Widgets::Label(card, "Title", title, theme_.captionSize + 2, theme_.textMuted,
                                 TextAnchor::MiddleLeft, true, theme_);
        // Anchored to both sides of the card, so the width is relative: 500 - 40 leaves 460, with
        // 20 free on either side.
        UiObject::Place(t.gameObject(), {0, 1}, {1, 1}, {0, 1}, {20, -14}, {-40, 22});
        KeepLines(t);
        Both(t, arabic);
        // Moves on past this card and a gap, so the order of the Section calls is the order on the
        // page. After the last card y_ still includes one gap.
        y_ += height + theme_.spacing * 1.5f;
        return card;
    }
    float height() const { return y_; }
    const UiTheme& theme() const { return theme_; }

private:
    GameObject& content_;
    const UiTheme& theme_;
    GalleryLanguage& language_;
    float y_ = kMargin;
};

// Places an object inside a card, from the card's top-left corner (y downwards).
RectTransform& At(GameObject& o, glm::vec2 topLeft, glm::vec2 size) {
    return UiObject::Place(o, {0, 1}, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
}

void Buttons(Page& page) {
    GameObject& card = page.Section("Buttons", "الأزرار", 196);
    // Makes one line of buttons. The layout group sets the width and height of its children, so
    // the buttons put into it are not placed one by one.
    auto row = [&](const char* name, float top) -> GameObject& {
        GameObject& r = UiObject::Create(card.world(), name, &card);
        At(r, {20, top}, {kWidth - 40, page.theme().controlHeight});
        auto& h = r.AddComponent<HorizontalLayoutGroup>();
        h.spacing = 12;
        h.childControlWidth = true;
        h.childControlHeight = true;
        return r;
    };
    GameObject& top = row("Row 1", 48);
    page.Both(Widgets::MakeButton(top, "Play", "Play", Widgets::ButtonStyle::Primary), "العب");
    page.Both(Widgets::MakeButton(top, "See all", "See all", Widgets::ButtonStyle::Secondary), "عرض الكل");
    GameObject& bottom = row("Row 2", 112);
    page.Both(Widgets::MakeButton(bottom, "Cancel", "Cancel", Widgets::ButtonStyle::Ghost), "إلغاء");
    Button& locked = Widgets::MakeButton(bottom, "Locked", "Locked", Widgets::ButtonStyle::Primary);
    // Shows the disabled look next to the enabled styles.
    locked.SetInteractable(false);
    page.Both(locked, "مقفل");
}

void Sliders(Page& page) {
    const UiTheme& theme = page.theme();
    GameObject& card = page.Section("Slider and progress", "شريط التمرير والتقدم", 200);
    // Not registered for translation: the slider rewrites this label, and a toggle would put the
    // registered wording back whatever the slider's value.
    Text& value = KeepLines(Widgets::Label(card, "Value", "Music volume 60 %", theme.bodySize, theme.text));
    At(value.gameObject(), {20, 44}, {kWidth - 40, 28});
    Slider& slider = Widgets::MakeSlider(card, "Music Slider");
    At(slider.gameObject(), {14, 74}, {kWidth - 28, 36});
    // Set before the listener is added, so the label's first text has to agree with it: 0.6 is 60
    // %.
    slider.SetValue(0.6f);
    // Holds the label by reference, so the label must live as long as the slider; both are on the
    // same card. Rounding makes 0.596 read 60, where a plain cast would give 59.
    slider.onValueChanged.AddListener([&value](float v) {
        value.SetText(fmt::format("Music volume {} %", static_cast<int>(std::lround(v * 100))));
    });
    Text& bonus = KeepLines(Widgets::Label(card, "Bonus", "Daily bonus 3 / 5", theme.bodySize, theme.text));
    At(bonus.gameObject(), {20, 124}, {kWidth - 40, 28});
    page.Both(bonus, "المكافأة اليومية 3 / 5");
    // The image returned is a part inside the bar. Its parent is the whole bar, and that is the
    // object to place.
    GameObject& bar = *Widgets::ProgressBar(card, "Bonus Bar", 0.6f, theme.accent).gameObject().parent();
    At(bar, {20, 162}, {kWidth - 40, 12});
}

void Inputs(Page& page) {
    GameObject& card = page.Section("Text input", "إدخال النص", 172);
    InputField& empty = Widgets::MakeInputField(card, "InputFieldName", "Name your design");
    At(empty.gameObject(), {20, 44}, {kWidth - 40, page.theme().controlHeight});
    // The field has no content yet, and its first Text is taken to be the hint.
    if (Text* hint = empty.gameObject().GetComponentInChildren<Text>()) page.Both(*hint, "سم تصميمك");
    InputField& filled = Widgets::MakeInputField(card, "InputFieldFilled", "Name");
    At(filled.gameObject(), {20, 104}, {kWidth - 40, page.theme().controlHeight});
    filled.SetText("My shiny sequins");
}

void Texts(Page& page) {
    const UiTheme& theme = page.theme();
    GameObject& card = page.Section("Text", "النص", 232);
    const char* sample = "Watch an advert to unlock this design for free";
    GameObject& box = UiObject::Create(card.world(), "Fit Box", &card);
    At(box, {20, 44}, {200, 96});
    Widgets::Rounded(box, theme.background, 10);
    Text& fit = Widgets::Label(box, "Best Fit", sample, theme.bodySize, theme.text, TextAnchor::MiddleCenter);
    // The insets leave the text 184 by 84 of the 200 by 96 box, and the best fit has to work
    // within that.
    UiObject::Fill(fit.gameObject(), {8, 6}, {8, 6});
    fit.resizeTextForBestFit = true;
    fit.resizeTextMinSize = 8;
    fit.resizeTextMaxSize = 40;
    page.Both(fit, "شاهد إعلانا لفتح هذا التصميم مجانا");
    Text& chosen = Widgets::Label(card, "Chosen", "", theme.captionSize, theme.textMuted, TextAnchor::UpperLeft);
    At(chosen.gameObject(), {236, 48}, {kWidth - 256, 96});
    // The size is read once, so the box, the insets and the size limits must be set before this
    // line.
    chosen.SetText(fmt::format("Best fit between 8 and 40\nchose size {}", fit.fontSizeUsed()));
    const TextAnchor anchors[3] = {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight};
    const char* names[3] = {"Left", "Centre", "Right"};
    const char* arabic[3] = {"يسار", "وسط", "يمين"};
    for (int i = 0; i < 3; ++i) {
        Text& t = KeepLines(Widgets::Label(card, names[i], names[i], theme.bodySize, theme.primary, anchors[i], i == 1));
        // The rows start at 156, 180 and 204; the last ends at 228, just inside the card's 232.
        At(t.gameObject(), {20, 156.0f + 24 * static_cast<float>(i)}, {kWidth - 40, 24});
        page.Both(t, arabic[i], false);  // each shows the alignment it names
    }
}

void Arabic(Page& page) {
    const UiTheme& theme = page.theme();
    GameObject& card = page.Section("Arabic", "العربية", 212);
    // `top` and `height` are counted from the card's top edge. The last line ends at 122 + 76 =
    // 198 of 212, so a longer sample needs a higher card.
    struct Line { const char* logical; int size; float top; float height; };
    const Line lines[] = {
        {"العربية", theme.titleSize, 44, 40},
        {"لديك 50 عملة ذهبية", theme.bodySize, 88, 30},
        {"اختر تصميمك المفضل ثم المسه بإصبعك لتقلب الترتر وترى الوجه الآخر", theme.bodySize, 122, 76},
    };
    for (const Line& l : lines) {
        Text& t = Widgets::Label(card, "Arabic", "", l.size, theme.text, TextAnchor::UpperRight, l.size == theme.titleSize);
        ShowArabic(t, l.logical);
        KeepLines(t);
        At(t.gameObject(), {20, l.top}, {kWidth - 40, l.height});
        t.lineSpacing = -1;  // display-order text: broken from its right end
        // The sample is Arabic in both languages, so there is no wording to swap. Only its side is
        // recorded, to keep it on the right when the page is mirrored.
        page.KeepSide(t);
    }
}

void Swatches(Page& page) {
    GameObject& card = page.Section("Grid", "الشبكة", 188);
    GameObject& grid = UiObject::Create(card.world(), "Holder", &card);
    At(grid, {20, 44}, {kWidth - 40, 128});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    // Five cells fit across: 5 * 76 + 4 * 10 = 420 of 460, and a sixth would need 506. Ten colours
    // make two rows, 2 * 56 + 12 = 124 of the holder's 128.
    g.cellSize = {76, 56};
    g.spacing = {10, 12};
    g.childAlignment = TextAnchor::UpperCenter;
    const unsigned colours[] = {0xFF5A5F, 0xFFB400, 0x00A699, 0x5B5BF0, 0x1C1E2B,
                                0xFF8A65, 0xAED581, 0x4FC3F7, 0xBA68C8, 0xF3F4F8};
    for (unsigned c : colours) {
        GameObject& swatch = UiObject::Create(card.world(), "ColorButton", &grid);
        Image& img = Widgets::Rounded(swatch, UiTheme::Hex(c), 14);
        Button& b = swatch.AddComponent<Button>();
        b.SetTargetGraphic(&img);
    }
}

void Strip(Page& page) {
    const UiTheme& theme = page.theme();
    GameObject& card = page.Section("Horizontal scroll", "تمرير أفقي", 176);
    ScrollRect& strip = Widgets::MakeScrollView(card, "Scroll View", true);
    At(strip.gameObject(), {0, 44}, {kWidth, 116});
    RectTransform& content = *strip.content();
    auto& g = content.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {104, 104};
    g.spacing = {12, 0};
    // 6 + 104 + 6 fills the strip's height of 116 exactly, which leaves room for a single row.
    g.padding = {20, 20, 6, 6};
    constexpr int kItems = 12;
    for (int i = 0; i < kItems; ++i) {
        GameObject& item = UiObject::Create(card.world(), "SequinButton", &content.gameObject());
        Image& img = Widgets::Rounded(item, i % 2 ? theme.secondary : theme.primary, 16);
        item.AddComponent<Button>().SetTargetGraphic(&img);
        Text& n = Widgets::Label(item, "Text", std::to_string(i + 1), theme.titleSize, i % 2 ? theme.onSecondary : theme.onPrimary,
                                 TextAnchor::MiddleCenter, true);
        UiObject::Fill(n.gameObject());
    }
    // The content's width is worked out by hand: 40 of side padding, 12 items of 104 with 12 after
    // each, less the gap after the last, 1420 in all. Against a view 500 wide, 920 can be
    // scrolled. Changes to the cell size, spacing or padding above must be repeated here.
    content.SetSizeDelta({40 + kItems * (104 + 12.0f) - 12, 0});
}

void Picker(Page& page) {
    const UiTheme& theme = page.theme();
    GameObject& card = page.Section("Colour picker", "منتقي الألوان", 340);
    TriangleColorPicker& picker = Widgets::MakeColorPicker(card, "ColorPicker");
    At(picker.gameObject(), {20, 44}, {280, 280});
    GameObject& swatch = UiObject::Create(card.world(), "Swatch", &card);
    At(swatch, {320, 120}, {160, 72});
    Image& swatchImage = Widgets::Rounded(swatch, picker.color(), 16);
    Text& hex = KeepLines(Widgets::Label(card, "Hex", "", theme.bodySize, theme.text, TextAnchor::MiddleCenter, true));
    At(hex.gameObject(), {320, 200}, {160, 28});
    // The listener keeps a copy of this lambda after Picker returns. That works because the
    // captures refer to the widgets themselves, not to locals of this function.
    auto show = [&swatchImage, &hex](glm::vec4 c) {
        swatchImage.SetColor(c);
        // Turns channels from 0 to 1 into two hex digits: 1 gives FF, and 0.5 gives 127.5, rounded
        // to 128, which is 80.
        hex.SetText(fmt::format("#{:02X}{:02X}{:02X}", static_cast<int>(std::lround(c.x * 255)),
                                static_cast<int>(std::lround(c.y * 255)), static_cast<int>(std::lround(c.z * 255))));
    };
    picker.SetHsv(0.68f, 0.7f, 0.9f);
    // The listener is not attached yet, so the starting colour is shown by hand.
    show(picker.color());
    picker.onValueChanged.AddListener(show);
}

void Header(GameObject& canvas, const UiTheme& theme, GalleryLanguage& language) {
    GameObject& bar = UiObject::Create(canvas.world(), "Top Header", &canvas);
    UiObject::Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeader});
    Image& img = bar.AddComponent<Image>();
    img.SetColor(theme.surface);
    img.SetShadow(theme.shadow, 1, {0, -2});
    Text& title = Widgets::Label(bar, "Text", "Widget gallery", theme.titleSize, theme.text, TextAnchor::MiddleLeft, true);
    // The insets are left and bottom, then right and top. The title gets 92 - 36 - 8 = 48 of the
    // bar's height, the subtitle 20 below it. The 196 on the right clears the language button,
    // which reaches 76 + 104 = 180 from the edge.
    UiObject::Fill(title.gameObject(), {24, 36}, {196, 8});
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = theme.bodySize;
    title.resizeTextMaxSize = theme.titleSize;
    language.Add(title, "معرض الأدوات");
    Text& sub = KeepLines(Widgets::Label(bar, "Subtitle", "", theme.captionSize, theme.textMuted, TextAnchor::MiddleLeft));
    // Only the Arabic word is shaped; the logical sentence is passed as the source, so that
    // registering the text below saves both forms.
    sub.SetText("Every widget, in English and " + ArabicShaper::Shape("العربية"), "Every widget, in English and العربية");
    UiObject::Fill(sub.gameObject(), {24, 14}, {196, 58});
    language.Add(sub, "كل الأدوات بالعربية والإنجليزية");
    Button& toggle = Widgets::MakeButton(bar, "Language", "", Widgets::ButtonStyle::Secondary);
    UiObject::Place(toggle.gameObject(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-76, 0}, {104, 40});
    Text* toggleText = toggle.gameObject().GetComponentInChildren<Text>();
    if (toggleText) ShowArabic(*toggleText, "العربية");
    // The caption names the language a tap switches to. It is not registered with `language`, so
    // it is set here, after Toggle has changed what arabic() returns.
    toggle.onClick.AddListener([&language, toggleText] {
        language.Toggle();
        if (!toggleText) return;
        if (language.arabic()) toggleText->SetText("English");
        else ShowArabic(*toggleText, "العربية");
    });
    GameObject& coin = UiObject::Create(canvas.world(), "CoinsHolder", &bar);
    UiObject::Place(coin, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {40, 40});
    Image& coinImage = coin.AddComponent<Image>();
    // Without the coin picture a plain accent-coloured circle takes its place.
    if (!coinImage.SetSpriteByName("UI/Coin")) {
        coinImage.SetSprite(ShapeSprites::Circle(64));
        coinImage.SetColor(theme.accent);
    }
}

}  // namespace

// Puts the page together from the canvas down. `language` must exist before the first card,
// because the cards register their texts with it.
GameObject& WidgetGallery::Build(World& world) {
    const UiTheme& theme = UiTheme::Default();
    GameObject& canvas = UiObject::CreateCanvas(world, "Canvas");
    GalleryLanguage& language = canvas.AddComponent<GalleryLanguage>();
    canvas.GetComponent<CanvasScaler>()->mode = CanvasScaler::Mode::ConstantPhysicalSize;
    GameObject& background = UiObject::Create(world, "Background", &canvas);
    UiObject::Fill(background);
    background.AddComponent<Image>().SetColor(theme.background);

    ScrollRect& scroll = Widgets::MakeScrollView(canvas, "Gallery", false);
    UiObject::Fill(scroll.gameObject(), {0, 0}, {0, kHeader});
    Page page(scroll.content()->gameObject(), theme, language);
    Buttons(page);
    Sliders(page);
    Inputs(page);
    Texts(page);
    Arabic(page);
    Swatches(page);
    Strip(page);
    Picker(page);
    // The height is known only after the last card has been added; adding a card below this line
    // would leave it outside the scrolled area.
    scroll.content()->SetSizeDelta({0, page.height() + kMargin});
    Header(canvas, theme, language);
    return canvas;
}

