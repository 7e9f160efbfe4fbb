/*
 * Takes the files dropped on the window and routes them by what the create screen shows at that
 * moment. Update passes the paths to Drop one by one; Drop asks CurrentTarget for the face, then
 * hands the path to the controller or explains through Tell why it cannot be used. No state is
 * kept between drops.
 */
#include "app/media/PictureDrop.h"

#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/render/PictureLoader.h"

namespace {

// Active in the hierarchy, not just by itself: a step inside a hidden parent counts as hidden.
bool Shown(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = engine::ObjectSearch::Find(root, name);
    return object && object->activeInHierarchy();
}

const char* KeyOf(engine::PictureLoader::Failure failure) {
    switch (failure) {
        case engine::PictureLoader::Failure::NotAPicture: return "Not A Picture";
        case engine::PictureLoader::Failure::TooLarge: return "Picture Too Large";
        // Both share the general message after the switch; the log line in Drop carries the exact
        // reason.
        case engine::PictureLoader::Failure::Unreadable:
        case engine::PictureLoader::Failure::Damaged: break;
    }
    return "Picture Not Readable";
}

}  // namespace

void PictureDrop::Update() {
    for (const std::string& path : world().input().droppedFiles()) Drop(path);
}

PictureDrop::Target PictureDrop::CurrentTarget() const {
    SequinApp* root = app();
    engine::GameObject* view = root && root->view ? &root->view->gameObject() : nullptr;
    // The create screen is tested first, so a colour step found elsewhere in the view cannot
    // accept a drop while that screen is hidden.
    if (!view || !Shown(*view, "CreatePanel")) return Target::None;
    if (Shown(*view, "SelectColorFront")) return Target::Front;
    if (Shown(*view, "SelectColorBack")) return Target::Back;
    return Target::OtherStep;
}

void PictureDrop::Drop(const std::string& path) {
    const Target target = CurrentTarget();
    if (target == Target::None) {
        engine::Log::Debugf("PictureDrop: \"{}\" was dropped outside the create screen; ignored", path);
        return;
    }
    if (target == Target::OtherStep) return Tell(kWrongStepKey);
    SequinController* controller = app() ? app()->controller : nullptr;
    if (!controller) return;
    // An empty result means success, so the body runs only on failure.
    if (const auto failure = controller->PutPictureOnFace(target == Target::Front, path, kMaxSize)) {
        engine::Log::Warningf("PictureDrop: \"{}\" {}; the faces stay as they were", path,
                              engine::PictureLoader::Describe(*failure));
        Tell(KeyOf(*failure));
    }
}

void PictureDrop::Tell(const std::string& key) const {
    // Without an app or its UI manager the message is silently dropped.
    if (auto* ui = app() ? app()->GetView<AppUIManager>() : nullptr)
        ui->OpenDynamicPanel(kTitleKey, key, "OK", AppUIManager::kDialogSize);
}
