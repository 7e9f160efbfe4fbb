#pragma once
// The shell's scene on the create screen, driven as a script would: its steps and their
// options found by what they send, the header's next and back buttons, the editing surface's
// materials and the design being created.
#include "app/drive/ObjectPaths.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/WModel.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "app/ui/create/ColorSelectionPanel.h"
#include "app/ui/create/CreatePanel.h"
#include "app/ui/create/ShapePanel.h"
#include "app/ui/create/UISelectionPanel.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>

namespace create_test {

class CreateRig : public shell_test::ShellRig {
public:
    using ShellRig::ShellRig;

    CreatePanel& create() { return *ui()._createPanel; }
    // Up, on the create screen's first step.
    void OpenCreate() {
        StartUp();
        Click("Create");
        Settle();
    }
    void Next() {
        Click("NextButton");
        Settle();
    }
    void Back() {
        Click("BackButton");
        Settle();
    }
    // The option of `step` that sends `datum` (a shape or background name, a colour's JSON).
    UIClickButton* Option(UISelectionPanel& step, const std::string& datum) {
        for (UIClickButton* option : step.Options())
            if (option->buttonInfo == datum) return option;
        ADD_FAILURE() << "no option \"" << datum << "\" on " << step.gameObject().name();
        return nullptr;
    }
    UIClickButton* OptionAt(UISelectionPanel& step, std::size_t index) {
        const auto options = step.Options();
        if (index < options.size()) return options[index];
        ADD_FAILURE() << "no option " << index << " on " << step.gameObject().name();
        return nullptr;
    }
    // Scrolls the option's strip to bring it into view, as a finger would, then taps it.
    void Tap(UIClickButton* option) {
        ASSERT_TRUE(option);
        engine::GameObject* content = option->gameObject().parent();
        engine::ScrollRect* strip = content && content->parent() ? content->parent()->GetComponent<engine::ScrollRect>() : nullptr;
        if (strip && content->children().size() > 1) {
            const std::size_t index = option->gameObject().GetSiblingIndex();
            strip->SetHorizontalNormalizedPosition(static_cast<float>(index) / static_cast<float>(content->children().size() - 1));
            strip->StopMovement();
            tw.Step();
        }
        Run(R"({"cmd":"click","path":")" + ObjectPaths::PathOf(option->gameObject()) + R"("})");
    }
    void TapShape(const std::string& name) { Tap(Option(*create()._selectShape, name)); }
    void TapBackground(const std::string& name) { Tap(Option(*create()._selectBackground, name)); }
    void TapColor(ColorSelectionPanel& step, const Color& c) { Tap(Option(step, JsonForm::Write(c))); }

    // The step panels whose objects are active.
    std::vector<std::string> ActiveSteps() {
        std::vector<std::string> names;
        for (const char* name : {"SelectShape", "SelectColorFront", "SelectColorBack", "SelectBackground", "FinishPanel"})
            if (world().Find(name)->activeSelf()) names.emplace_back(name);
        return names;
    }
    std::string TitleKey() { return header()._textInfo->GetComponent<LocalizedText>()->key; }

    SequinJsonOwnResponse& Temp() { return *scene.rmodel->_tempCreating; }
    WModel& registry() { return *scene.app->GetModel<WModel>(); }
    glm::vec4 FaceColor(int face) { return registry().FrontBackMats[static_cast<std::size_t>(face)]->color; }
    std::string BackgroundPicture() {
        const auto* renderer = registry().ShapeBackground->GetComponent<engine::MeshRenderer>();
        const auto& texture = renderer->sharedMaterial()->mainTexture();
        return texture ? texture->name : "";
    }
    // The designs stored on the device under "Device".
    std::vector<SequinJsonOwnResponse> Stored() {
        const std::string text = tw.services().prefs().GetString("Device");
        if (text.empty()) return {};
        const std::optional<APIProfileSequin> read = JsonForm::Read<APIProfileSequin>(text);
        EXPECT_TRUE(read) << text;
        return read && read->data ? *read->data : std::vector<SequinJsonOwnResponse>{};
    }
    // Types into the naming dialog and ends the edit; the field's text.
    std::string TypeName(const std::string& name) {
        const nlohmann::ordered_json line = {{"cmd", "type"}, {"name", "InputFieldName"}, {"text", name}, {"submit", true}};
        return Run(line.dump())["text"];
    }
};

}  // namespace create_test
