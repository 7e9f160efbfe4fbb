/*
 * Builds the picture chooser: one card with a title and two views that fill the same space below
 * it, a permission question and a scrolling grid of pictures. Both views start hidden, and
 * GalleryPanel on the pop-up object is left to show one. The two share the same pad and top
 * offset, so the title stays put when the view changes. The panel is added after the whole tree
 * and gets its size and folder before Getref is called.
 */
#include "app/scenes/GalleryDialog.h"

#include "app/i18n/LocalizedText.h"
#include "app/media/GalleryPanel.h"
#include "app/scenes/ShellParts.h"
#include "app/scenes/ShellTheme.h"
#include "app/ui/shell/DialogCard.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// The caption starts empty and comes from the key on the button's first child, the label.
engine::Button& KeyedButton(GameObject& parent, const char* name, const char* key,
                            engine::Widgets::ButtonStyle style, const ShellTheme& theme) {
    engine::Button& button = engine::Widgets::MakeButton(parent, name, "", style, theme.ui);
    if (GameObject* label = button.gameObject().GetChild(0)) label->AddComponent<LocalizedText>().key = key;
    return button;
}

// A row of buttons along the bottom of `parent`.
GameObject& ButtonRow(GameObject& parent, const ShellTheme& theme, float pad) {
    GameObject& row = UiObject::Create(parent.world(), "Buttons", &parent);
    // The row hangs from the bottom edge of its view, one pad up and one pad in from each side.
    // Each view has its own row, so the buttons come and go with it.
    UiObject::Place(row, {0, 0}, {1, 0}, {0.5f, 0}, {0, pad}, {-2 * pad, theme.ui.controlHeight});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = theme.ui.spacing;
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    return row;
}

// `top` is the height kept free for the title, in canvas units from the card's top edge.
void Question(GameObject& body, const ShellTheme& theme, float pad, float top) {
    GameObject& question = UiObject::Create(body.world(), "GalleryQuestion", &body);
    UiObject::Fill(question, {0, 0}, {0, top});
    engine::Text& text = ShellParts::LocalizedLabel(question, "QuestionText", GalleryPanel::kQuestionKey,
                                                    theme.ui.bodySize, theme.ink, engine::TextAnchor::MiddleCenter,
                                                    false, theme);
    // The bottom inset is the button row plus one pad below and one above it, so the text never
    // runs into the buttons.
    UiObject::Fill(text.gameObject(), {pad, 2 * pad + theme.ui.controlHeight}, {pad, pad});
    GameObject& row = ButtonRow(question, theme, pad);
    KeyedButton(row, "GalleryDenyButton", "Don't Allow", engine::Widgets::ButtonStyle::Secondary, theme);
    KeyedButton(row, "GalleryAllowButton", "Allow", engine::Widgets::ButtonStyle::Primary, theme);
    question.SetActive(false);
}

void List(GameObject& body, const ShellTheme& theme, float pad, float top) {
    GameObject& list = UiObject::Create(body.world(), "GalleryList", &body);
    UiObject::Fill(list, {0, 0}, {0, top});
    // The same clearance above the button row as in the question; the scroll view and the message
    // both end here.
    const float bottom = 2 * pad + theme.ui.controlHeight;
    engine::ScrollRect& view = engine::Widgets::MakeScrollView(list, "GalleryScroll", false, theme.ui);
    UiObject::Fill(view.gameObject(), {pad, bottom}, {pad, 0});
    // The grid sits on an object of its own inside the scroll content, so the pictures can be
    // handled apart from the content object.
    GameObject& holder = UiObject::Create(body.world(), "Holder", &view.content()->gameObject());
    UiObject::Fill(holder);
    auto& grid = holder.AddComponent<engine::GridLayoutGroup>();
    // Cells are 0.8 inch squares at any dpi; how many fit in a row follows from the width of the
    // view.
    grid.cellSize = glm::vec2(theme.Inches(0.8f));
    grid.spacing = glm::vec2(theme.Space(2));
    grid.childAlignment = engine::TextAnchor::UpperCenter;

    engine::Text& message = ShellParts::LocalizedLabel(list, "GalleryMessage", GalleryPanel::kEmptyKey,
                                                       theme.ui.bodySize, theme.muted,
                                                       engine::TextAnchor::MiddleCenter, false, theme);
    // Covers the same area as the scroll view and is made after it, so it shows on top when
    // switched on. It starts with the text for an empty gallery.
    UiObject::Fill(message.gameObject(), {pad, bottom}, {pad, pad});
    message.gameObject().SetActive(false);
    GameObject& row = ButtonRow(list, theme, pad);
    KeyedButton(row, "GalleryCancelButton", "Cancel", engine::Widgets::ButtonStyle::Secondary, theme);
    // Hidden like the question, so neither view shows until one is switched on.
    list.SetActive(false);
}

}  // namespace

GalleryPanel& GalleryDialog::Build(GameObject& canvas, const ShellTheme& theme, const engine::Settings& settings) {
    GameObject& popUp = DialogCard::Make(canvas, "GalleryPanel", {kWidthInches, kHeightInches}, theme.ui);
    GameObject& body = *popUp.GetChild(0);
    const float pad = theme.ui.spacing * 1.5f;
    // 1.4 times the font size leaves room above and below the letters: a title size of 20 gives a
    // row of 28.
    const float titleHeight = static_cast<float>(theme.ui.titleSize) * 1.4f;

    engine::Text& title = ShellParts::LocalizedLabel(body, "GalleryTitle", "Select a picture", theme.ui.titleSize,
                                                     theme.ink, engine::TextAnchor::MiddleCenter, true, theme);
    UiObject::Place(title.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -pad}, {-2 * pad, titleHeight});
    // One pad above the title and one below. With a spacing of 8 the pad is 12, and a title size
    // of 20 gives 24 + 28 = 52.
    const float top = 2 * pad + titleHeight;
    Question(body, theme, pad, top);
    List(body, theme, pad, top);

    GalleryPanel& panel = popUp.AddComponent<GalleryPanel>();
    panel.inches = {kWidthInches, kHeightInches};
    const std::string folder = settings.GetString("gallery.folder", "");
    // The setting wins when it holds a path; a missing or empty one falls back to the panel's
    // default folder.
    panel.folder = folder.empty() ? GalleryPanel::DefaultFolder() : std::filesystem::path(folder);
    // Comes last, when the views, buttons and texts exist and the size and folder are set.
    panel.Getref();
    return panel;
}
