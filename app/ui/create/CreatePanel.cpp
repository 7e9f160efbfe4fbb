/*
 * Drives the wizard as a chain of header callbacks: each Open or BackTo method slides a step in
 * and gives the header the back and next actions that lead on from there. CustomInit must have run
 * first, since it finds the steps, fills their strips and stores the header. Choices leave as
 * notifications to the root, and the runtime model is read back to decide whether the background
 * step is needed. Finished hands over to a routine that hides the controls, requests the thumbnail
 * and opens the naming dialog; _capturing marks that stretch.
 */
#include "app/ui/create/CreatePanel.h"

#include "app/base/SequinNotifications.h"
#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "app/ui/create/ColorSelectionPanel.h"
#include "app/ui/create/ShapePanel.h"
#include "app/ui/create/UISelectionPanel.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/HeaderPanel.h"
#include "app/ui/shell/UISuccessPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

#include <vector>

namespace {

constexpr const char* kClickSound = "Click";
constexpr const char* kFirstBackground = "0Black";
constexpr const char* kSheet = "Sheet";

// Looks a step up by name and type. A missing one is logged and stays null, so the rest of the
// wizard checks each step before using it.
template <class T>
T* Step(engine::GameObject& root, const char* name) {
    T* step = engine::ObjectSearch::FindComponent<T>(root, name);
    if (!step) engine::Log::Warningf("CreatePanel: no step \"{}\"", name);
    return step;
}

}  // namespace

void CreatePanel::FindSteps() {
    engine::GameObject& self = gameObject();
    // The backdrop is searched from the root view rather than from this panel, and is held weakly
    // because this panel does not own it.
    if (SequinApp* root = app(); root && root->view)
        _background = engine::ObjectSearch::Find(root->view->gameObject(), "SequinBackGround");
    _selectBackground = Step<UISelectionPanel>(self, "SelectBackground");
    _selectColorFront = Step<ColorSelectionPanel>(self, "SelectColorFront");
    _selectColorBack = Step<ColorSelectionPanel>(self, "SelectColorBack");
    _selectShape = Step<ShapePanel>(self, "SelectShape");
    _finishPanel = Step<UISuccessPanel>(self, "FinishPanel");
}

engine::Routine CreatePanel::CustomInit(HeaderPanel* header, glm::vec4 greyColor, engine::Canvas* canvas,
                                        Action openHome, Action openGame) {
    gameObject().SetActive(true);
    _headerPanel = header;
    _greyColor = greyColor;
    _canvas = canvas;
    _openHome = std::move(openHome);
    _openGame = std::move(openGame);
    FindSteps();

    const ButtonsCallback headerButtons = [this](bool on) {
        if (_headerPanel) _headerPanel->ButtonsState(on);
    };
    const std::vector<UICommenPanel*> steps = {_selectBackground, _selectColorFront, _selectColorBack, _selectShape};
    // Each step's Init is awaited before the next one starts, and all are done before BuildOptions
    // fills the strips.
    for (UICommenPanel* step : steps) {
        if (!step) continue;
        engine::Routine init = step->Init(_canvasSizeX, headerButtons);
        co_await init;
    }

    if (_finishPanel) {
        _finishPanel->Init(_openGame);
        _finishPanel->setName = [this](const std::string& name) {
            if (RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr) runtime->SetName(name);
        };
        _finishPanel->openRateUsAfterCreating = [this] {
            if (AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr) manager->OpenRateUsAfterCreating();
        };
        _finishPanel->headerNext = [this] {
            if (_headerPanel) _headerPanel->NextEvent();
        };
    }
    BuildOptions();
    // Tells the header whether an open colour overlay was there to close. The token is read before
    // any member is touched, because the header can hold this callback after the panel is gone.
    // The holder is hidden directly, and the close button's own listener then restores the strip,
    // the picker and the header's buttons.
    if (_headerPanel) _headerPanel->closeColorOverlay = [this, alive = AliveToken()] {
        ColorSelectionPanel* step = *alive ? OpenColorPicker() : nullptr;
        if (!step) return false;
        if (engine::GameObject* holder = step->_colorButtonHolder.get()) holder->SetActive(false);
        if (step->closebutton) step->closebutton->onClick.Invoke();
        return true;
    };
    co_await engine::Wait::EndOfFrame();
    gameObject().SetActive(false);
}

void CreatePanel::BuildOptions() {
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    if (!runtime) {
        engine::Log::Warning("CreatePanel: no runtime model; the steps offer no options");
        return;
    }
    if (_selectBackground)
        _selectBackground->CustomInit(_canvas, runtime->GetBackgrounds(), "BackgroundButton", nullptr, false, false,
                                      false, kClickSound);
    const std::vector<ButtonInfo> colors = runtime->GetColors();
    if (_selectColorFront)
        _selectColorFront->CustomInit(_canvas, colors, "ColorButton", nullptr, true, false, false, kClickSound);
    if (_selectColorBack) {
        // Both colour steps offer the same list, but an option's buttonName is the notification it
        // stands for. The copy redirects it to the back face: SetTempFrontColor becomes
        // SetTempBackColor, and every other name becomes SetTempColorBackMulti. The front step's
        // list stays untouched.
        std::vector<ButtonInfo> back = colors;
        for (ButtonInfo& info : back)
            info.buttonName = info.buttonName == SequinNotifications::SetTempFrontColor
                                  ? SequinNotifications::SetTempBackColor
                                  : SequinNotifications::SetTempColorBackMulti;
        _selectColorBack->CustomInit(_canvas, back, "ColorButton", nullptr, true, false, false, kClickSound);
    }
    if (_selectShape) {
        _selectShape->CustomInit(_canvas, runtime->GetShapes(), "ShapeButton", nullptr, true, false, true, kClickSound);
        _selectShape->SetRef();
    }
}

// Forces every panel into its starting state, whatever step the last visit ended on. The new
// editing surface is requested before the white colour, so that the colour is meant for the new
// surface and not the old one.
void CreatePanel::StartCreating() {
    if (_finishPanel) _finishPanel->ForceClose();
    if (_selectColorFront) _selectColorFront->ForceClose();
    if (_selectColorBack) _selectColorBack->ForceClose();
    if (_selectShape) _selectShape->ForceOpen();
    if (_selectBackground) _selectBackground->ForceClose();
    OpenSelectShape();
    NotifyRoot(SequinNotifications::CreateTempSequin, nullptr, {});
    NotifyRoot(SequinNotifications::SetTempColor, nullptr, NotifyData{JsonForm::Write(Color{1, 1, 1, 1})});
}

void CreatePanel::SetStepHeader(const Action& back, const Action& next, const char* title) {
    if (_headerPanel) _headerPanel->SetHeader(back, next, title, true, true, _greyColor, true);
}

void CreatePanel::OpenSelectShape() { SetStepHeader(_openHome, [this] { OpenSelectColorFront(); }, "Select Shape"); }

// Leaves edit mode before the shape step returns. The second argument of OpenPanel is true on the
// way back and false on the way forward, here and in the other steps.
void CreatePanel::BackToShape() {
    NotifyRoot(SequinNotifications::EditModeSequin, nullptr, NotifyData{false});
    if (_selectShape) _selectShape->OpenPanel(_selectColorFront, true);
    OpenSelectShape();
}

void CreatePanel::OpenSelectColorFront() {
    if (_selectColorFront) _selectColorFront->OpenPanel(_selectShape, false);
    SetStepHeader([this] { BackToShape(); }, [this] { OpenSelectColorBack(); }, "Select ColorF");
}

// Sets the same header as OpenSelectColorFront; only the panel being left and the direction
// differ.
void CreatePanel::BackToColorFront() {
    if (_selectColorFront) _selectColorFront->OpenPanel(_selectColorBack, true);
    SetStepHeader([this] { BackToShape(); }, [this] { OpenSelectColorBack(); }, "Select ColorF");
}

void CreatePanel::OpenSelectColorBack() {
    if (_selectColorBack) _selectColorBack->OpenPanel(_selectColorFront, false);
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    // A design without a cut-out covers the whole surface, so next goes straight to Finished. A
    // missing model or design counts as full screen too, which skips the background step.
    const bool fullScreen = !runtime || !runtime->_tempCreating || runtime->_tempCreating->CutoutImage.empty();
    if (runtime && runtime->_tempCreating) engine::Log::Debug(runtime->_tempCreating->CutoutImage);
    if (fullScreen) SetStepHeader([this] { BackToColorFront(); }, [this] { Finished(); }, "Select ColorB");
    else SetStepHeader([this] { BackToColorFront(); }, [this] { OpenSelectBackground(); }, "Select ColorB");
}

// Needs no cut-out test: this is the back action of the background step, which is reached only
// when there is a cut-out.
void CreatePanel::BackToColorBack() {
    if (_selectColorBack) _selectColorBack->OpenPanel(_selectBackground, true);
    SetStepHeader([this] { BackToColorFront(); }, [this] { OpenSelectBackground(); }, "Select ColorB");
}

void CreatePanel::OpenSelectBackground() {
    if (_selectBackground) _selectBackground->OpenPanel(_selectColorBack, false);
    SetStepHeader([this] { BackToColorBack(); }, [this] { Finished(); }, "Select Background");
    // The background starts black, but coming back to this step keeps the one chosen.
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    // With no model or design to ask, the first background is requested as well.
    if (!runtime || !runtime->_tempCreating || runtime->_tempCreating->Background.empty())
        NotifyRoot(SequinNotifications::SetTempBackground, nullptr, NotifyData{std::string(kFirstBackground)});
}

void CreatePanel::Finished() {
    // A further press while the controls are hidden must not start a second capture, whose handle
    // would replace the one TurnOff needs.
    if (_capturing) return;
    _capture = StartRoutine(CaptureThenName());
}

engine::Routine CreatePanel::CaptureThenName() {
    // The controls go before the shot is requested, so that the frame it reads no longer contains
    // them.
    ShowEditingParts(false);
    NotifyRoot(SequinNotifications::TakeShot, nullptr, {});
    // The capture reads the frame rendered after the request; the next one is kept clear too,
    // in case it is taken one frame late.
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::EndOfFrame();
    ShowEditingParts(true);
    // The dialog ends the wizard: no step may be left or captured again behind it.
    if (_headerPanel) _headerPanel->ButtonsState(false);
    if (_finishPanel) _finishPanel->OpenPanel();
}

void CreatePanel::ShowEditingParts(bool shown) {
    // The flag changes together with what is visible, so capturing() is true exactly while the
    // sheet and header are meant to be hidden.
    _capturing = !shown;
    if (engine::GameObject* sheet = engine::ObjectSearch::Find(gameObject(), kSheet)) sheet->SetActive(shown);
    if (_headerPanel) _headerPanel->gameObject().SetActive(shown);
}

ColorSelectionPanel* CreatePanel::OpenColorPicker() const {
    // PickerOpen looks only at the holder's own flag, so the step must also be active in the
    // hierarchy; a leftover flag on a hidden step does not count.
    for (ColorSelectionPanel* step : {_selectColorFront, _selectColorBack})
        if (step && step->gameObject().activeInHierarchy() && step->PickerOpen()) return step;
    return nullptr;
}

void CreatePanel::TurnOn() {
    // Clears the design in progress each time the screen is turned on, so choices survive moving
    // between steps but not leaving the screen and returning.
    if (RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr) runtime->ResetTempSequin();
}

void CreatePanel::OnOpenPanel() {
    UICommenPanel::OnOpenPanel();
    if (engine::GameObject* backdrop = _background.get()) backdrop->SetActive(true);
    // Tints the surface mid grey when the panel opens; StartCreating later asks for white.
    NotifyRoot(SequinNotifications::SetTempColor, nullptr, NotifyData{JsonForm::Write(Color{0.5f, 0.5f, 0.5f, 1})});
}

void CreatePanel::TurnOff() {
    UICommenPanel::TurnOff();
    // Leaving in mid-capture stops the routine, so the naming dialog cannot open over another
    // screen. The stopped routine never reaches its own restore, so the sheet and header are
    // brought back here and _capturing is cleared.
    if (_capturing) {
        StopRoutine(_capture);
        ShowEditingParts(true);
    }
    if (engine::GameObject* backdrop = _background.get()) backdrop->SetActive(false);
    NotifyRoot(SequinNotifications::EditModeSequin, nullptr, NotifyData{false});
}
