/*
 * Builds the rating dialog as two pages under one dialog object, with the RatingPanel that drives
 * them on that object. The pages share the star row builder, which makes tappable stars for the
 * first page and plain ones for the second. The panel is added after both pages are complete. Only
 * the cancel button gets its listener here; the submit buttons are just created under their names.
 */
#include "app/scenes/RatingDialog.h"

#include "app/i18n/LocalizedText.h"
#include "app/scenes/DialogParts.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/misc/RatingPanel.h"
#include "app/ui/misc/Star.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

constexpr glm::vec2 kStarsPageInches{2.5f, 1.9f};
constexpr glm::vec2 kCommentPageInches{2.5f, 2.2f};
constexpr glm::vec4 kUnlit{0.82f, 0.82f, 0.87f, 1};

// Five stars side by side, centred, `inches` each; with buttons on the first page.
void StarRow(GameObject& card, const char* name, float top, float inches, bool clickable, const ShellTheme& theme) {
    GameObject& row = UiObject::Create(card.world(), name, &card);
    // One size serves as the row's height and as both sides of each star, so the stars stay
    // square.
    const float size = theme.Inches(inches);
    ShellParts::TopRow(row, top, size, theme.Space(3));
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = theme.Space(1.2f);
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    // With expansion off, spare width is not shared out between the stars and the row can stay
    // gathered in the middle.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    // Counts from 1 because the number becomes part of the object's name, "Star 1" onwards.
    for (int i = 1; i <= RatingPanel::kStarCount; ++i) {
        engine::Image& star = ShellParts::Icon(row, "Star " + std::to_string(i), "UI/Star", kUnlit);
        UiObject::Place(star.gameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, glm::vec2(size));
        // The same picture in the coin colour, filling the grey star as its child, so the lit look
        // covers the unlit one exactly.
        engine::Image& lit = ShellParts::Icon(star.gameObject(), "Highlight", "UI/Star", theme.coin);
        UiObject::Fill(lit.gameObject());
        if (clickable) {
            star.raycastTarget = true;
            star.gameObject().AddComponent<engine::Button>().SetTargetGraphic(&star);
        }
        star.gameObject().AddComponent<Star>();
    }
}

void CommentField(GameObject& page, float top, const ShellTheme& theme) {
    engine::InputField& field = engine::Widgets::MakeInputField(page, "InputField", "", theme.ui);
    ShellParts::TopRow(field.gameObject(), top, theme.ui.controlHeight, theme.Space(3));
    // The field is made with an empty hint; the hint's text object is found by name and given a
    // translation key. If it is not found, the field has no prompt.
    GameObject* hint = engine::ObjectSearch::Find(field.gameObject(), "Placeholder");
    if (hint) hint->AddComponent<LocalizedText>().key = "Tell us what you think";
}

}  // namespace

RatingPanel& RatingDialog::Build(GameObject& canvas, const ShellTheme& theme, LinkOpener openLink) {
    GameObject& body = DialogParts::Dialog(canvas, "RatePanel", kStarsPageInches, "Rate Us", theme);
    // Dialog returns the page body, while the second page and the RatingPanel belong on the object
    // above it.
    GameObject& dialog = *body.parent();
    const float top = DialogParts::ContentTop(theme);
    // Line takes its top in inches but `top` is in canvas units, hence the division by the dpi.
    // The line is 0.25 inch high and the stars start 0.3 inch below `top`, so 0.05 inch stays
    // between them.
    DialogParts::Line(body, "InfoText", "Do you enjoy the app?", top / theme.dpi, 0.25f, theme);
    StarRow(body, "StarHolder", top + theme.Inches(0.3f), 0.36f, true, theme);
    GameObject& row = DialogParts::ButtonRow(body, theme);
    engine::Button& cancel = DialogParts::RowButton(row, "CloseButton", "Cancel", false, theme);
    DialogParts::RowButton(row, "SubmitStars", "Submit", true, theme);

    GameObject& page = DialogParts::Page(dialog, "PanelUnderRate", kCommentPageInches, "Thank you!", theme);
    StarRow(page, "StartHolderRated", top, 0.26f, false, theme);
    CommentField(page, top + theme.Inches(0.4f), theme);
    GameObject& submitRow = DialogParts::ButtonRow(page, theme);
    DialogParts::RowButton(submitRow, "SubmitButton", "Submit", true, theme);

    RatingPanel& panel = dialog.AddComponent<RatingPanel>();
    panel.openLink = std::move(openLink);
    // Holding the panel by reference works because the button lives under the same dialog object
    // as the panel.
    cancel.onClick.AddListener([&panel] {
        panel.CloseDebug();
        panel.Close();
    });
    return panel;
}
