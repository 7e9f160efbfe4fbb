/*
 * Fills a gauge while the pointer rubs the surface. TurnOn measures the bar and starts the
 * stepping; Update then asks Rubbed each frame, raises the level, moves the needle and, once full,
 * calls Complete. The level is kept when rubbing pauses and is cleared by TurnOff, which also
 * allows the next completion.
 */
#include "app/surface/MixingPanel.h"

#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "app/ui/create/VariableInfoUI.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

void MixingPanel::CustomInit() {
    _mixingBar = engine::ObjectSearch::FindComponent<VariableInfoUI>(gameObject(), "Specific info");
    if (engine::GameObject* needle = engine::ObjectSearch::Find(gameObject(), "Needle"))
        _needle = engine::RectTransform::Of(*needle);
    if (_mixingBar) {
        _mixingBar->Init();
        _mixingBar->SetInfo(_maxMix);
    }
}

void MixingPanel::TurnOn() {
    _stepping = true;
    const engine::RectTransform* bar = _needle ? _needle->parentRect() : nullptr;
    // The needle's travel is its parent's width; without a parent rect it is 0 and the needle
    // rests at x 0.
    _barSizeX = bar ? bar->rect().width : 0;
    UpdateNeedlePosition();
    stopSound = false;
    sprinkleSound = true;
}

void MixingPanel::TurnOff() {
    UICommenPanel::TurnOff();
    _stepping = false;
    _maxMix = 0;
    _completed = false;
    if (_mixingBar) _mixingBar->SetInfo(0);
}

void MixingPanel::UpdateNeedlePosition() {
    if (!_needle) return;
    glm::vec3 position = _needle->transform().localPosition();
    // Maps 0 to 100 onto a bar centred on 0: at width 300, level 25 gives 75 - 150 = -75.
    position.x = _barSizeX * _maxMix / 100 - _barSizeX * 0.5f;
    _needle->transform().SetLocalPosition(position);
}

bool MixingPanel::Rubbed() const {
    const engine::Input& input = world().input();
    // A held pointer counts as well as a touch, so a mouse can rub too.
    if (input.touchCount() == 0 && !input.pointer().held) return false;
    const engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(input.pointer().position);
    return engine::Physics::Raycast(world(), ray, kRayLength, {"Razuz"}).has_value();
}

void MixingPanel::Update() {
    if (!_stepping) return;
    SequinApp* root = app();
    AudioAssistant* audio = root ? root->AudioManager : nullptr;
    if (!Rubbed()) {
        // Set by the last rubbed frame, so StopLooped is sent once when rubbing ends, not on every
        // idle frame.
        if (stopSound) {
            stopSound = false;
            if (audio) audio->StopLooped();
        }
        return;
    }
    stopSound = true;
    if (audio) audio->PlayLooped("liquiMain");
    if (_maxMix < 100) {
        _maxMix += world().time().deltaTime * kFillPerSecond;
        UpdateNeedlePosition();
    } else {
        // The last addition can overshoot, say to 100.3. The next rubbed frame brings the level
        // back to 100 and completes, so completion comes one rubbed frame after the gauge fills.
        _maxMix = 100;
        Complete();
    }
    if (_mixingBar) _mixingBar->SetInfo(std::trunc(_maxMix));
}

void MixingPanel::Complete() {
    if (_completed) return;
    // Set before the screens are looked up, so a message that could not open is not tried again
    // until TurnOff.
    _completed = true;
    SequinApp* root = app();
    AppUIManager* screens = root ? root->GetView<AppUIManager>() : nullptr;
    HeaderPanel* header = screens ? screens->_headerPanel : nullptr;
    if (showPopUp && screens) {
        // The header is captured as a plain pointer and may be null, hence the check on click; it
        // must outlive the message.
        screens->OpenDynamicPanel("Finished Mixing", "Now you mixed your putty!", "OK", AppUIManager::kDialogSize)
            .AddListener([header] {
                if (header) header->NextEvent();
            });
    }
    if (header) header->TurnNextButton(true);
    if (sprinkleSound) {
        sprinkleSound = false;
        if (root && root->AudioManager) root->AudioManager->Shot("SprinklesSound");
    }
}
