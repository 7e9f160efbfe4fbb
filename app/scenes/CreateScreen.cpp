/*
 * Assembles the design wizard's screen as one object tree and hands back its CreatePanel. A bottom
 * sheet carries four step panels of the same make, a strip of options plus the step's component,
 * and the two colour steps add an overlay with their own buttons. Both colour steps work with one
 * triangle picker, which lies outside the sheet and is lined up with the overlays by arithmetic
 * only. Sibling order decides what covers what, so the order of creation matters. Each component
 * is added once the parts under its object exist.
 */
#include "app/scenes/CreateScreen.h"

#include "app/i18n/LocalizedText.h"
#include "app/scenes/CreateTemplates.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/create/ColorPickerColoerDisplay.h"
#include "app/ui/create/ColorPickerView.h"
#include "app/ui/create/ColorSelectionPanel.h"
#include "app/ui/create/CreatePanel.h"
#include "app/ui/create/ShapePanel.h"
#include "app/ui/create/UISelectionPanel.h"
#include "app/ui/shell/DialogCard.h"
#include "app/ui/shell/PopUpPanel.h"
#include "app/ui/shell/UISuccessPanel.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriangleColorPicker.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// Heights, inches: the sheet under the options, and the colour overlay with its parts.
constexpr float kSheetInches = 1.1f;
// Has to hold, from the bottom, the button row, the picker and the title: 0.32 + 1.65 + 0.25 =
// 2.22 inches, which leaves 0.48 inch for the gaps. Raise it when one of those grows.
constexpr float kOverlayInches = 2.7f;
constexpr float kPickerInches = 1.65f;
constexpr float kRowInches = 0.32f;
constexpr glm::vec2 kNamingInches{2.4f, 1.45f};

// The single fixed row makes the options run sideways, in line with the horizontal scroll view.
// The left and right padding keeps the first and last option off the screen edge while still
// letting them scroll under it.
void Strip(GameObject& step, const ShellTheme& theme) {
    engine::ScrollRect& strip = engine::Widgets::MakeScrollView(step, "Scroll View", true, theme.ui);
    UiObject::Fill(strip.gameObject(), {0, theme.Space(1.5f)}, {0, theme.Space(1.5f)});
    auto& grid = strip.content()->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.spacing = {theme.Space(0.5f), 0};
    grid.padding.left = grid.padding.right = theme.Space(2);
    grid.childAlignment = engine::TextAnchor::MiddleLeft;
}

// P is the step's component. It is added last, when the strip it works with is already in place.
template <class P>
P& StepPanel(GameObject& sheet, const char* name, const ShellTheme& theme) {
    GameObject& o = UiObject::Create(sheet.world(), name, &sheet);
    UiObject::Fill(o);
    Strip(o, theme);
    return o.AddComponent<P>();
}

engine::Button& RowButton(GameObject& row, const char* name, const char* key, int column,
                          engine::Widgets::ButtonStyle style, const ShellTheme& theme) {
    engine::Button& button = engine::Widgets::MakeButton(row, name, "", style, theme.ui);
    // The row is split into thirds by anchors: column 1 spans 1/3 to 2/3 of the width. The
    // negative width then takes half a Space(1) off each side, so neighbours stand Space(1) apart
    // at any screen width.
    const float from = column / 3.0f;
    UiObject::Place(button.gameObject(), {from, 0}, {from + 1 / 3.0f, 1}, {0.5f, 0.5f}, {0, 0}, {-theme.Space(1), 0});
    // The button is made with an empty caption; the label, its first child, gets its words through
    // the LocalizedText key.
    if (GameObject* label = button.gameObject().GetChild(0)) {
        // The random label is localised by its panel each time the step opens.
        if (std::string(key) == "Random") label->SetName("Random");
        label->AddComponent<LocalizedText>().key = key;
    }
    return button;
}

// The picker overlay of a colour step: the card under the shared picker, with the title, the
// swatch of the picker's colour and the buttons.
void ColorOverlay(ColorSelectionPanel& step, engine::TriangleColorPicker& picker, const ShellTheme& theme) {
    // A child of the step, added after the strip, so it covers the options while it is active.
    GameObject& holder = engine::Widgets::Card(step.gameObject(), "ColorButtonHolder", theme.ui);
    UiObject::Place(holder, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, theme.Inches(kOverlayInches)});
    engine::Text& title = engine::Widgets::Label(holder, "Title", "", theme.Points(15), theme.ink,
                                                 engine::TextAnchor::MiddleCenter, true, theme.ui);
    ShellParts::TopRow(title.gameObject(), theme.Space(2), theme.Inches(0.25f), theme.Inches(0.4f));
    // The title may shrink from 15 down to 10 points, so longer wording still fits the row of
    // fixed height.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = theme.Points(10);
    title.resizeTextMaxSize = theme.Points(15);

    GameObject& swatch = UiObject::Create(holder.world(), "Swatch", &holder);
    // Anchors and pivot are all the top right corner, so the negative offsets move the swatch
    // inwards from it.
    UiObject::Place(swatch, {1, 1}, {1, 1}, {1, 1}, {-theme.Space(3), -theme.Space(2)}, glm::vec2(theme.Inches(0.25f)));
    engine::Image& disc = swatch.AddComponent<engine::Image>();
    disc.SetSprite(engine::ShapeSprites::Circle(128));
    disc.raycastTarget = false;
    // Both steps' swatches point at the same picker, which therefore has to live as long as either
    // overlay.
    swatch.AddComponent<ColorPickerColoerDisplay>()._tri = &picker;

    GameObject& row = UiObject::Create(holder.world(), "Buttons", &holder);
    UiObject::Place(row, {0, 0}, {1, 0}, {0.5f, 0}, {0, theme.Space(2)}, {-2 * theme.Space(2), theme.Inches(kRowInches)});
    // The step gets its buttons and its overlay as pointers set here, so renaming these objects
    // does not break that link. Columns 0, 1 and 2 fill the row from left to right.
    step.randomColor = &RowButton(row, "RandomButton", "Random", 0, engine::Widgets::ButtonStyle::Secondary, theme);
    step.closebutton = &RowButton(row, "ColorClose", "Cancel", 1, engine::Widgets::ButtonStyle::Secondary, theme);
    step._selectColor = &RowButton(row, "ColorSelect", "OK", 2, engine::Widgets::ButtonStyle::Primary, theme);
    step._colorButtonHolder = &holder;
    // Hidden only after it is complete; the step starts with its option strip in view.
    holder.SetActive(false);
}

// The dialog lies on the screen itself and not in the sheet, so it can cover the sheet and the
// picker, both made earlier.
void NamingDialog(GameObject& screen, const ShellTheme& theme) {
    GameObject& dialog = DialogCard::Make(screen, "FinishPanel", kNamingInches, theme.ui);
    // Relies on the form DialogCard gives a dialog: the backdrop Image on the object itself and
    // the card as its first child.
    dialog.GetComponent<engine::Image>()->SetColor(PopUpPanel::kBackdropShown);
    GameObject& body = *dialog.GetChild(0);
    const float pad = theme.Space(3);
    engine::Text& title = ShellParts::LocalizedLabel(body, "TitleText", "Name Your Design", theme.Points(17), theme.ink,
                                                     engine::TextAnchor::MiddleCenter, true, theme);
    ShellParts::TopRow(title.gameObject(), pad, theme.Inches(0.3f), pad);
    engine::InputField& input = engine::Widgets::MakeInputField(body, "InputFieldName", "", theme.ui);
    // Anchored to the card's full width at half height; the width of -2 * pad leaves one pad free
    // on each side.
    UiObject::Place(input.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2 * pad, theme.ui.controlHeight});
    input.characterLimit = CreateScreen::kNameLimit;
    if (GameObject* hint = engine::ObjectSearch::Find(input.gameObject(), "Placeholder"))
        hint->AddComponent<LocalizedText>().key = "Design name";
    engine::Button& save = engine::Widgets::MakeButton(body, "CloseButton", "", engine::Widgets::ButtonStyle::Primary, theme.ui);
    UiObject::Place(save.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, pad}, {theme.Inches(1.2f), theme.ui.controlHeight});
    if (GameObject* label = save.gameObject().GetChild(0)) label->AddComponent<LocalizedText>().key = "Save";
    dialog.AddComponent<UISuccessPanel>();
}

}  // namespace

CreatePanel& CreateScreen::Build(GameObject& parent, const ShellTheme& theme) {
    // The option templates are registered before any step that could ask for one exists.
    CreateTemplates::Register();
    CreatePanel& panel = ShellParts::Screen<CreatePanel>(parent, "CreatePanel", false, theme);
    GameObject& screen = panel.gameObject();

    GameObject& sheet = engine::Widgets::Card(screen, "Sheet", theme.ui);
    UiObject::Place(sheet, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, theme.Inches(kSheetInches)});

    // After the sheet, so that the picker lies over the colour steps' overlays.
    GameObject& pickerView = UiObject::Create(screen.world(), "ColorPickerView", &screen);
    UiObject::Fill(pickerView);
    engine::TriangleColorPicker& picker = engine::Widgets::MakeColorPicker(pickerView, "ColorPicker");
    // Counted from the screen's bottom edge, where the overlays start too: Space(2) under the
    // button row, the row itself, and Space(2) above it. A change to the row in ColorOverlay has
    // to be repeated here, or the picker slides over the buttons.
    const float pickerBottom = theme.Space(4) + theme.Inches(kRowInches);
    UiObject::Place(picker.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, pickerBottom}, glm::vec2(theme.Inches(kPickerInches)));

    StepPanel<ShapePanel>(sheet, "SelectShape", theme);
    // The front step comes first, so the sheet's children stand in the order shape, front colour,
    // back colour, background.
    for (const bool front : {true, false}) {
        ColorSelectionPanel& step = StepPanel<ColorSelectionPanel>(sheet, front ? "SelectColorFront" : "SelectColorBack", theme);
        step.front = front;
        ColorOverlay(step, picker, theme);
    }
    StepPanel<UISelectionPanel>(sheet, "SelectBackground", theme);
    // Runs over the sheet's children once all the steps are in, so a step added above is finished
    // without being named here.
    for (const auto& step : sheet.children()) ShellParts::FinishScreen(*step);

    // Added after the picker, so the component finds its child already made.
    pickerView.AddComponent<ColorPickerView>();
    NamingDialog(screen, theme);
    ShellParts::FinishScreen(screen);
    return panel;
}
