#pragma once
// The create screen, "CreatePanel", see-through so that the editing surface shows behind it:
//   - "Sheet", the bottom sheet holding the steps "SelectShape", "SelectColorFront",
//     "SelectColorBack" and "SelectBackground", each with its option strip "Scroll View"; the
//     colour steps also carry their picker overlay "ColorButtonHolder" (the "Title", the
//     swatch, and the buttons "RandomButton" with its label "Random", "ColorClose" and
//     "ColorSelect");
//   - "ColorPickerView" with the shared triangle picker "ColorPicker", over the overlay;
//   - the naming dialog "FinishPanel" ("InputFieldName", "CloseButton").
// The option templates are registered too (CreateTemplates).
struct ShellTheme;
namespace engine {
class GameObject;
}
class CreatePanel;

class CreateScreen {
public:
    // Longest design name the naming dialog takes, in characters.
    static constexpr int kNameLimit = 40;

    static CreatePanel& Build(engine::GameObject& parent, const ShellTheme& theme);
};
