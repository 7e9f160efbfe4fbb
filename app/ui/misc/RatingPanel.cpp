/*
 * Drives a two-page rating dialog. CustomInit finds the controls by name and wires them, and each
 * showing resets the buttons and puts the stars out. Pressing a star stores the choice and lights
 * both rows; SubmitStars then either opens the store link or swaps the body for the comment page,
 * where SubmitComment hands the stars and the text to the runtime model.
 */
#include "app/ui/misc/RatingPanel.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/net/APIs.h"
#include "app/ui/misc/Star.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace {

template <class T>
T* Part(engine::GameObject* root, std::string_view name) {
    return root ? engine::ObjectSearch::FindComponent<T>(*root, name) : nullptr;
}

engine::GameObject* Object(engine::GameObject* root, std::string_view name) {
    return root ? engine::ObjectSearch::Find(*root, name) : nullptr;
}

// Star 1 … Star 5 of a holder, each given its id and its highlight hidden.
std::vector<Star*> StarRow(engine::GameObject* holder) {
    // Ids follow the names, not the places in the row: without "Star 3" the row holds 1, 2, 4 and
    // 5, and lighting still compares the right numbers.
    std::vector<Star*> row;
    for (int i = 1; i <= RatingPanel::kStarCount; ++i) {
        Star* star = Part<Star>(holder, "Star " + std::to_string(i));
        if (!star) {
            engine::Log::Warningf("RatingPanel: no \"Star {}\" under the star row", i);
            continue;
        }
        // Has to come before any lighting, because Highlight does nothing until the child has been
        // found.
        star->SetRef();
        star->SetId(i);
        row.push_back(star);
    }
    return row;
}

}  // namespace

void RatingPanel::CustomInit() {
    // Set here so that the first showing does not run the set-up again and add each listener
    // twice.
    _initialised = true;
    engine::GameObject* self = &gameObject();
    _playerComment = Part<engine::InputField>(self, "InputField");
    _submitButton = Part<engine::Button>(self, "SubmitButton");
    _underRate = Object(self, "PanelUnderRate");
    _submitStars = Part<engine::Button>(self, "SubmitStars");
    if (_playerComment) {
        _playerComment->characterLimit = kCommentLimit;
        _playerComment->onValueChanged.AddListener([this](const std::string& text) { InPutComment(text); });
    }
    _stars = StarRow(Object(self, "StarHolder"));
    // The id is copied into the listener, since the loop variable is gone by the time a star is
    // pressed.
    for (Star* star : _stars)
        if (auto* button = star->GetComponent<engine::Button>())
            button->onClick.AddListener([this, id = star->GetInt()] { SetStar(id); });
    _starsRated = StarRow(Object(self, "StartHolderRated"));
    if (_submitButton) _submitButton->onClick.AddListener([this] { SubmitComment(); });
    if (_submitStars) _submitStars->onClick.AddListener([this] { SubmitStars(); });
    if (_underRate) _underRate->SetActive(false);
    if (_submitStars) _submitStars->SetInteractable(false);
}

void RatingPanel::OnCustomEnable() {
    if (!_initialised) CustomInit();
    if (_submitStars) _submitStars->SetInteractable(false);
    if (_submitButton) _submitButton->SetInteractable(true);
    LightStars(0);
    engine::Log::Debugf("on_rate_us_request {}", DeviceId());
}

void RatingPanel::LightStars(int count) {
    // A count of 3 lights the stars with ids 1 to 3 in both rows; 0 puts them all out.
    for (const std::vector<Star*>* row : {&_stars, &_starsRated})
        for (Star* star : *row) star->Highlight(star->GetInt() <= count);
}

void RatingPanel::SetStar(int id) {
    _starsSelected = id;
    LightStars(id);
    if (_submitStars) _submitStars->SetInteractable(true);
}

void RatingPanel::SubmitStars() {
    if (_starsSelected < kStarCount) {
        StartRoutine(ClosePanel(Body(), false));
        if (_underRate) StartRoutine(OpenPanel(_underRate));
        return;
    }
    // Without an app the link stays empty: nothing opens, but the dialog still closes.
    const std::string link = app() ? app()->apis().InternalAppLink(world().services().prefs()) : std::string();
    if (!link.empty() && openLink) openLink(link);
    Close();
}

void RatingPanel::SubmitComment() {
    // The button stays on screen while the dialog shrinks; a second press must not send again.
    if (_submitButton) _submitButton->SetInteractable(false);
    if (RModel* model = app() ? app()->GetModel<RModel>() : nullptr) model->PostRating(_starsSelected, _comment);
    else engine::Log::Warning("RatingPanel: no runtime model; the rating is not sent");
    Close();
}

bool RatingPanel::secondPageShown() const { return _underRate && _underRate->activeSelf(); }

void RatingPanel::Close() {
    if (!secondPageShown()) {
        PopUpPanel::Close();
        return;
    }
    // On the second page the base Close is bypassed, and an inactive dialog starts no routine.
    if (gameObject().activeInHierarchy()) StartRoutine(ClosePanel(_underRate, true));
}

void RatingPanel::CloseDebug() { engine::Log::Debugf("on_rate_us_cancel {}", DeviceId()); }

// The identifier is read only while debug logging is on; otherwise the result is empty.
std::string RatingPanel::DeviceId() const {
    return engine::Log::DebugEnabled() ? world().services().device().UniqueIdentifier() : std::string();
}
