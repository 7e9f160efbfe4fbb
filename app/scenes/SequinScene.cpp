/*
 * Creates the main objects of the app, copies the scene values from the settings into them and
 * links them by pointer. The root stays inactive while its model, view, controller and sound
 * player are attached, and is activated as the last step, so what wakes with it finds everything
 * in place. The camera, the price keeper and the fingers' object stand outside the root and are
 * not held back by it. The returned struct holds plain pointers to objects that live in the world.
 */
#include "app/scenes/SequinScene.h"

#include "app/audio/AudioAssistant.h"
#include "app/audio/AudioPerFinger.h"
#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/economy/PriceManager.h"
#include "app/i18n/LocalizationManager.h"
#include "app/model/AssetLists.h"
#include "app/model/RModel.h"
#include "app/media/GalleryPanel.h"
#include "app/media/PictureDrop.h"
#include "app/model/WModel.h"
#include "app/scenes/AdvertCanvas.h"
#include "app/scenes/ShellCanvas.h"
#include "app/services/HouseAdverts.h"
#include "app/services/SequinAdverts.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/surface/SurfaceAssets.h"
#include "app/surface/TakeRevizShot.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"

SequinScene SequinScene::Build(engine::World& world, LinkOpener openLink) {
    const engine::Settings& settings = world.services().settings();
    SequinScene s;
    s.camera = &engine::Camera::AddDefault(world.CreateObject("Main Camera"));
    s.camera->gameObject().AddComponent<TakeRevizShot>();

    engine::GameObject& rootObj = world.CreateObject("SequinApp");
    // The root's scene values are set before it wakes: its creation step reads them.
    rootObj.SetActive(false);
    s.app = &rootObj.AddComponent<SequinApp>();
    s.app->startsApp = true;
    s.app->storeSource = settings.GetString("app.storeSource", "googleplay");
    s.app->isDebug = settings.GetBool("app.isDebug", false);
    s.app->showMediationTestSuites = settings.GetBool("app.showMediationTestSuites", false);
    s.app->clearPreferences = settings.GetBool("app.clearPreferences", false);
    // The component's own value is passed as the fallback, so a missing setting leaves its default
    // unchanged. The landing page flag below works the same way.
    s.app->launchBlockThreshold = settings.GetInt("app.launchBlockThreshold", s.app->launchBlockThreshold);

    engine::GameObject& model = world.CreateObject("Model", &rootObj);
    s.rmodel = &model.AddComponent<RModel>(world.services());
    s.wmodel = &model.AddComponent<WModel>();
    s.rmodel->hasLandingPage = settings.GetBool("model.hasLandingPage", s.rmodel->hasLandingPage);
    s.rmodel->LandingPageSequinName = settings.GetString("model.LandingPageSequinName", "");
    s.app->UseModel(*s.rmodel);
    // The view object has to exist first, since the interface and the adverts are both built under
    // it.
    s.app->view = &world.CreateObject("View", &rootObj).AddComponent<SequinView>();
    s.ui = &ShellCanvas::Build(s.app->view->gameObject(), settings, std::move(openLink));
    s.adverts = &AdvertCanvas::Build(s.app->view->gameObject(), settings, s.app->AdContainerSize);
    s.app->adverts().UseService(s.adverts);
    engine::GameObject& controllerObj = world.CreateObject("Controller", &rootObj);
    s.controller = &controllerObj.AddComponent<SequinController>();
    // The controller's object carries the localisation loader; the start-up loads the table.
    s.localization = &controllerObj.AddComponent<LocalizationManager>();
    s.localization->Configure(settings);
    s.app->controller = s.controller;
    // Has to follow ShellCanvas::Build: the search runs through the view's tree, which that call
    // fills.
    s.app->gallery = engine::ObjectSearch::FindComponent<GalleryPanel>(s.app->view->gameObject(), "GalleryPanel");
    controllerObj.AddComponent<PictureDrop>();
    // Captures the interface pointer by value. Capturing `s` by reference would leave the callback
    // with a dangling reference once this function has returned.
    s.app->SetGalleryAccessDialog([ui = s.ui](const std::string& title, const std::string& message,
                                              const std::string& button, glm::vec2 inches) {
        // Stays null unless OpenDynamicPanel sets it. The dialog's object can be null too, so
        // whoever receives the result has to allow for both.
        DynamicPopUp::ClickEvent* closed = nullptr;
        DynamicPopUp::ClickEvent& confirmed = ui->OpenDynamicPanel(title, message, button, inches, closed, "");
        return GalleryAccessCheck::OpenedDialog{&confirmed, closed,
                                                ui->_dynamicPopUp ? &ui->_dynamicPopUp->gameObject() : nullptr};
    });

    s.prices = &world.CreateObject("PriceManager").AddComponent<PriceManager>(
        PriceManager::Config::FromSettings(settings));

    // Before anything traces: the start-up sequence will call it in its own place later.
    s.app->checkIfEnabledForDebug();
    // The model's lists are filled before the audio data is loaded and the surface assets are
    // installed, as both steps work on the same WModel.
    AssetLists::Fill(*s.wmodel, *s.rmodel);
    s.wmodel->LoadAudioData();
    // The player wakes with the root, after the registry holds the sounds.
    s.audio = &AudioAssistant::AddTo(world.CreateObject("AudioManager", &rootObj));
    s.audio->startTrack = settings.GetString("audio.startTrack", "");
    s.app->AudioManager = s.audio;
    SurfaceAssets::Install(world, *s.wmodel);
    // The effectors follow the fingers; under one object, they carry the rustle of play.
    engine::GameObject& fingers = world.CreateObject("Fingers");
    // Moves the effectors that are listed after the installation above; one added to the list
    // later would not be moved under this object.
    for (engine::GameObject* effector : s.wmodel->Fingers) effector->SetParent(&fingers);
    fingers.AddComponent<AudioPerFinger>();
    // Values that components read on waking have to be set above this line.
    rootObj.SetActive(true);
    return s;
}
