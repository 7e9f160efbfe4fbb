#pragma once
// The single root of the app: holds the configuration of the build and the references to the
// model object, the view root, the controller and the audio player; finds views and models and
// carries notifications to the controller.
#include "app/base/NotifyData.h"
#include "app/base/SequinElement.h"
#include "app/core/GalleryAccessCheck.h"
#include "app/net/APIRequest.h"
#include "app/net/ApiHandler.h"
#include "engine/core/GameObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class PlayerPrefs;
class World;
}  // namespace engine
class APIs;
class SequinController;
class SequinModel;
class SequinView;
class AudioAssistant;
class GalleryPicker;
class BottomSize;
class MidSize;
class PushMessages;
struct PushMessage;
class RemoteSettings;
class RequestDriver;
class RModel;
class SequinAdverts;
struct SequinJsonOwnResponse;

class SequinApp : public SequinElement {
public:
    std::string storeSource;
    bool isDebug = false;
    bool showMediationTestSuites = false;
    float AdContainerSize = 0.3472222f;
    bool clearPreferences = false;
    bool _updateInitCategory = false;
    std::string path = "assets/SequinApi_ALL_Sample.json";
    SequinView* view = nullptr;
    SequinModel* model = nullptr;
    SequinController* controller = nullptr;
    AudioAssistant* AudioManager = nullptr;
    // The gallery picker the access check and the controller ask; none: no pictures to pick.
    GalleryPicker* gallery = nullptr;
    bool _tryInitDevice = false;
    bool _checkedProfile = false;
    BottomSize* _offsetSize = nullptr;
    MidSize* _gameCanvas = nullptr;
    // Set in the main scene: the root runs the whole start-up sequence. A root without it (a
    // part of the app on its own) only loads its language and starts the interface.
    bool startsApp = false;
    // Launches of one version in one day from which that version is blocked for good.
    int launchBlockThreshold = 100;
    int remoteSettingsInterstitialInOffset = 0;
    int remoteSettingsInterstitialOutTimer = 0;
    bool remoteSettingsHasAdsOnRefreshSlime = false;
    bool hasBanner = false;
    std::string rewardedVideoType;
    bool didRequestBanner = false;

    SequinApp();
    ~SequinApp() override;

    // The root of that world's scene (on one of its top-level objects), or nullptr when it has
    // none. Each world has its own.
    static SequinApp* In(const engine::World& world);

    template <class T>
    T* GetModel() const;
    template <class T>
    T* GetView();

    void Notify(const std::string& p_event_path, engine::GameObject* p_target, const NotifyData& p_data);
    // Notifications that the gallery access check keeps back until the user answers its pop-up.
    std::size_t heldNotificationCount() const { return _galleryAccess.heldCount(); }
    // The message dialog the gallery access check asks with (the screen manager's).
    void SetGalleryAccessDialog(GalleryAccessCheck::OpenDialog open) { _galleryAccess.SetDialog(std::move(open)); }

    // Stores "is_debug" from isDebug; debug traces are written only while it is 1.
    void checkIfEnabledForDebug();
    // Stores "store" from storeSource, and the opening counter's start when there is none.
    void setStoreUsingAndVariables();
    // Counts this launch under today's date and the running version.
    void trackNumberOfAppOpensPerDay();
    void saveFirstDownloadedVersion();
    // Makes room for a bottom strip of targetSize inches on both canvases.
    void ReFixCanvasSize(float targetSize);

    // The start routine: store, debug switch, the launch block (to "CrashScene"), then, a frame
    // later, InitingApp.
    engine::Routine StartUp();
    void AfterCheckingConnectivity(bool connected);
    // The device registration (waited for) unless registered, the saved statistics posted, the
    // screen manager's initialisation (home at its end), the featured request.
    engine::Routine InitingApp(bool connected);
    // The interface's initialisation, waited for (home is shown at its end).
    engine::Routine InitInterface();
    // The view whose Init is the interface's start-up; the screen manager registers itself as it
    // wakes, so that the root needs nothing of the layers above it.
    void SetInterface(SequinView* interface);
    // Subscribes RemoteSettingsUpdateCompleted (once) and asks for an update now.
    void getRemoteSettings();
    // At each completed update: a locked version goes to "CrashScene" before anything else;
    // otherwise the advert rules are read.
    void RemoteSettingsUpdateCompleted();
    // Subscribes the two handlers below and registers, once per run and never for the store
    // "amazon".
    void registerForPushNotifications();
    // Only traces that something arrived: the token is never written to the log.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);
    // True once InitingApp has run to its end.
    bool startedUp() const { return _startedUp; }

    // ---- Adverts (app/services/SequinAdverts) ----
    SequinAdverts& adverts();
    void initializePartnersAdNetworks();
    void requestBannerAd();
    void showBanner();
    void hideBanner();
    void checkInterstitialAdFromRemoteSettings();
    void checkRewardedAdFromRemoteSettings();
    // At the opening of a design: every in-offset-th opening shows an interstitial.
    void checkIfInterstitialInShouldShow();
    void showInterstitialAd();
    // False when no advert is loaded for the rewarded format in use (nothing shows).
    bool showRewardedAd();
    // The screen manager's WatchedAd; run half a second after a reward.
    void unlockWatchedAdSlime();

    // ---- Server calls (app/net/RequestDriver, app/net/ResponseHandlers) ----
    // Made on first use from the world's services: the endpoints from its settings, the
    // identity from its device.
    const APIs& apis();
    RequestDriver& requests();
    // The settings the app's server serves; made on first use, read by the start-up and the
    // advert rules. No update is made before getRemoteSettings (or a ForceUpdate).
    RemoteSettings& remoteSettings();
    // The push-message provider: the app's server unless one was given (UsePushMessages).
    PushMessages& pushMessages();
    void UsePushMessages(std::unique_ptr<PushMessages> provider);
    // Makes rmodel the root's model: its own designs reach the server through the calls below,
    // while the connectivity check lets them.
    void UseModel(RModel& rmodel);
    engine::Routine CallAPI(APIRequest request, ApiHandler action, ResponseType type, int count, ExtraData p_data);
    void CheckProfile();
    void SaveNewSequin(const SequinJson& pj);
    void DeleteSequin(const std::string& id);
    void PostFeaturedApp();
    engine::Routine PositiongUnsavedPuttied(std::vector<std::shared_ptr<SequinJsonOwnResponse>> unsaved);

    void InitedApp(const ResponseData& data, const ExtraData& p_data);
    void GotDevicePutties(const ResponseData& data, const ExtraData& p_data);
    void GotFeaturedItems(const ResponseData& data, const ExtraData& p_data);
    void PostedStats(const ResponseData& data, const ExtraData& p_data);
    void PostedFeaturedPutties(const ResponseData& data, const ExtraData& p_data);
    void PostedNewReviz(const ResponseData& data, const ExtraData& p_data);
    void DeletedReviz(const ResponseData& data, const ExtraData& p_data);
    void GotCategorizedPutties(const ResponseData& data, const ExtraData& p_data);
    // One of the handlers above as a handler value.
    ApiHandler Handler(void (SequinApp::*handler)(const ResponseData&, const ExtraData&));

protected:
    // The creation step: the preferences erased when clearPreferences is set, this launch
    // counted, 60 frames a second asked for, the stored language (the system's when none)
    // stored back and loaded.
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<APIs> _apis;
    GalleryAccessCheck _galleryAccess;
    std::unique_ptr<RequestDriver> _requests;
    std::unique_ptr<RemoteSettings> _remoteSettings;
    bool _subscribedRemoteSettings = false;
    std::unique_ptr<PushMessages> _push;
    bool _registeredForPush = false;
    std::unique_ptr<SequinAdverts> _adverts;
    bool _startedUp = false;

    void PostSavedStats();

    SequinView* FindView(const std::type_info& type, bool (*matches)(SequinView*));
    engine::PlayerPrefs& Prefs() const;

    // Views already looked up, by type name; a miss is remembered as nullptr.
    std::unordered_map<std::string, SequinView*> _viewContainer;
    engine::WeakRef<SequinView> _interface;
};

#include "app/base/SequinModel.h"
#include "app/base/SequinView.h"

template <class T>
T* SequinApp::GetModel() const {
    return model ? model->gameObject().GetComponent<T>() : nullptr;
}

template <class T>
T* SequinApp::GetView() {
    SequinView* v = FindView(typeid(T), [](SequinView* c) { return dynamic_cast<T*>(c) != nullptr; });
    return static_cast<T*>(v);
}
