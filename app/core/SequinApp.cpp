/*
 * Finds the app's root object and runs the start-up from there: Awake counts the launch and loads
 * the language, Start runs the start-up routine or only the interface. The server, push, settings
 * and advert helpers are built on first use and share the world's services, while replies come
 * back as member functions wrapped by Handler. Notifications pass the gallery access check before
 * they reach the controller. The preferences link the steps: the store name written early in the
 * start-up is part of the remote-settings keys read later, so the order of the start-up steps
 * matters.
 */
#include "app/core/SequinApp.h"

#include "app/core/LaunchCounter.h"
#include "app/core/SequinController.h"
#include "app/i18n/LocalizationManager.h"
#include "app/model/RModel.h"
#include "app/net/APIs.h"
#include "app/net/RemoteSettings.h"
#include "app/services/ServerPushMessages.h"
#include "app/net/RequestDriver.h"
#include "app/net/RatingPosting.h"
#include "app/net/ResponseHandlers.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/ui/home/HomePanel.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "app/records/StatsHolder.h"
#include "app/services/SequinAdverts.h"
#include "app/ui/misc/BottomSize.h"
#include "app/ui/misc/MidSize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/http/HttpClient.h"

namespace {

// Searches depth first, trying an object's own components before its children, so the first match
// in tree order wins. Views waiting to be destroyed are passed over. Returns nullptr when the
// whole subtree has no match.
SequinView* SearchViews(engine::GameObject& obj, bool (*matches)(SequinView*)) {
    for (const auto& c : obj.components())
        if (auto* v = dynamic_cast<SequinView*>(c.get()); v && !v->IsDestroyPending() && matches(v)) return v;
    for (const auto& child : obj.children())
        if (SequinView* v = SearchViews(*child, matches)) return v;
    return nullptr;
}
}  // namespace

SequinApp::SequinApp() = default;

SequinApp::~SequinApp() = default;

// Looks only at the top-level objects, not at their children, so a root placed deeper in the scene
// is not found. Objects and components waiting to be destroyed do not count, which keeps a root on
// its way out from being returned.
SequinApp* SequinApp::In(const engine::World& world) {
    for (const auto& object : world.roots()) {
        if (object->IsDestroyPending()) continue;
        if (auto* root = object->GetComponent<SequinApp>(); root && !root->IsDestroyPending()) return root;
    }
    return nullptr;
}

// Defined with the root so that the bases include nothing above them.
SequinApp* SequinElement::app() const { return SequinApp::In(world()); }

// The first answer for a type is kept, nullptr included, and later calls do not search again. So
// `view` should be set and its tree built before a type is first asked for. GetView casts the
// result statically, which is valid only because `matches` tests for the same type that gives the
// key.
SequinView* SequinApp::FindView(const std::type_info& type, bool (*matches)(SequinView*)) {
    const std::string key = type.name();
    if (auto it = _viewContainer.find(key); it != _viewContainer.end()) return it->second;
    SequinView* found = view ? SearchViews(view->gameObject(), matches) : nullptr;
    _viewContainer.emplace(key, found);
    return found;
}

// A notification the access check holds back does not go to the controller here. The check is
// handed the controller, the path and the data, so it has what it needs to deliver it later.
void SequinApp::Notify(const std::string& p_event_path, engine::GameObject* p_target, const NotifyData& p_data) {
    if (GalleryAccessCheck::Applies(p_event_path) && _galleryAccess.HoldBack(gallery, controller, p_event_path, p_data))
        return;
    if (controller) controller->OnNotification(p_event_path, p_target, p_data);
}

// With the root, like app(), so that the bases include nothing above them.
void SequinElement::NotifyRoot(const std::string& p_event_path, engine::GameObject* p_target,
                               const NotifyData& p_data) const {
    if (SequinApp* root = app()) root->Notify(p_event_path, p_target, p_data);
}

// ---- Server calls ----

void SequinApp::UseModel(RModel& rmodel) {
    // The callbacks given to the model below all capture this root, so the model must not call
    // them once the root is gone.
    model = &rmodel;
    rmodel.ownDesigns().SetServer({[this](const SequinJson& pj) { SaveNewSequin(pj); },
                                   [this](const std::string& id) { DeleteSequin(id); },
                                   [this](const OwnDesignStore::DesignList& unsaved) {
                                       // The routine takes its list by value: it goes on over
                                       // several requests, after this callback has returned and
                                       // its reference may no longer hold.
                                       StartRoutine(PositiongUnsavedPuttied(unsaved));
                                   },
                                   &APIs::CheckConnectivity});
    rmodel.SetRatingSender([this](int stars, std::string comment, RModel::RatingReport report) {
        return RatingPosting::Send(apis(), world().services(), stars, std::move(comment), std::move(report));
    });
}

// Built once, from the settings and device as they are at the first call; later changes to those
// settings do not reach an existing object. The certificate file is set in the same step, so it is
// in place before a request built from these endpoints goes out.
const APIs& SequinApp::apis() {
    if (!_apis) {
        const engine::Services& services = world().services();
        _apis = std::make_unique<APIs>(APIsConfig::From(services.settings(), services.device()));
        // Every server call goes through this client, so it trusts the server's authority too.
        services.http().SetCaFile(_apis->config().caFile);
    }
    return *_apis;
}

// The driver gets InitedApp as its own handler along with _tryInitDevice. That flag is read only
// here, so it has to be set before the first server call.
RequestDriver& SequinApp::requests() {
    if (!_requests)
        _requests = std::make_unique<RequestDriver>(*this, apis(), _tryInitDevice, Handler(&SequinApp::InitedApp));
    return *_requests;
}

RemoteSettings& SequinApp::remoteSettings() {
    if (!_remoteSettings) _remoteSettings = std::make_unique<RemoteSettings>(*this, apis().RemoteSettingsUrl());
    return *_remoteSettings;
}

// The provider is made only if none is held yet, so UsePushMessages has to come before the first
// call here for its provider to be the one that gets the subscriptions. The polling interval comes
// from "push.pollSeconds", or the provider's default when that is not set.
PushMessages& SequinApp::pushMessages() {
    if (!_push) {
        const double seconds = world().services().settings().GetDouble("push.pollSeconds",
                                                                      ServerPushMessages::kDefaultPollSeconds);
        _push = std::make_unique<ServerPushMessages>(*this, requests(), apis(), seconds);
    }
    return *_push;
}

void SequinApp::UsePushMessages(std::unique_ptr<PushMessages> provider) { _push = std::move(provider); }

// The returned handler keeps a plain pointer to this root, so it may be called only while the root
// exists.
ApiHandler SequinApp::Handler(void (SequinApp::*handler)(const ResponseData&, const ExtraData&)) {
    return [this, handler](const ResponseData& data, const ExtraData& p_data) { (this->*handler)(data, p_data); };
}

engine::Routine SequinApp::CallAPI(APIRequest request, ApiHandler action, ResponseType type, int count,
                                   ExtraData p_data) {
    return requests().CallAPI(std::move(request), std::move(action), type, count, std::move(p_data));
}

// The flag is set as the request starts, not when the answer comes, so a second call while the
// first is still running sends nothing.
void SequinApp::CheckProfile() {
    if (_checkedProfile) return;
    requests().Start(apis().GetDevicePutties(), Handler(&SequinApp::GotDevicePutties), &ResponseOf<APIProfileSequin>);
    _checkedProfile = true;
}

void SequinApp::SaveNewSequin(const SequinJson& pj) {
    requests().Start(apis().PostCustomSequin(pj), Handler(&SequinApp::PostedNewReviz), &ResponseOf<APIResponse>,
                     {pj, true});
}

void SequinApp::DeleteSequin(const std::string& id) {
    requests().Start(apis().DeleteCustomSequin(id), Handler(&SequinApp::DeletedReviz), &ResponseOf<APIResponse>);
}

void SequinApp::PostFeaturedApp() {
    auto* rmodel = GetModel<RModel>();
    if (rmodel == nullptr) {
        engine::Log::Warning("SequinApp: no runtime model for the featured statistics");
        return;
    }
    requests().Start(apis().PostFeaturedState(rmodel->GetFeaturedStats()), Handler(&SequinApp::PostedFeaturedPutties),
                     &ResponseOf<APIResponse>);
}

// Sends the designs one after another: each request is awaited before the next starts, so a long
// list does not open many calls at once. An empty list ends the routine without a request.
engine::Routine SequinApp::PositiongUnsavedPuttied(std::vector<std::shared_ptr<SequinJsonOwnResponse>> unsaved) {
    for (const auto& design : unsaved) {
        const engine::RoutineHandle call =
            requests().Start(apis().PostCustomSequin(design->ConvertTo()), Handler(&SequinApp::PostedNewReviz),
                             &ResponseOf<APIResponse>, {design->ID});
        co_await call;
    }
}

void SequinApp::InitedApp(const ResponseData&, const ExtraData&) { ResponseHandlers::InitedApp(Prefs()); }

void SequinApp::GotDevicePutties(const ResponseData& data, const ExtraData&) {
    if (auto* rmodel = GetModel<RModel>()) ResponseHandlers::GotDevicePutties(*rmodel, data);
}

// Opens the category only if the answer yields one and the home panel is found; otherwise the
// model keeps whatever FeaturedCategory did with the answer and the screen stays as it is.
void SequinApp::GotFeaturedItems(const ResponseData& data, const ExtraData&) {
    auto* rmodel = GetModel<RModel>();
    if (rmodel == nullptr) return;
    const auto trending = ResponseHandlers::FeaturedCategory(*rmodel, data);
    if (!trending) return;
    engine::Log::Debugf("Featured designs arrived: {}", trending->slimes.size());
    if (auto* home = GetView<HomePanel>()) home->OpenFeaturedCategory(*trending);
}

void SequinApp::PostedStats(const ResponseData&, const ExtraData& p_data) {
    // The text that was sent: statistics saved after it (a pause while the call ran) stay.
    const auto* sent = p_data.empty() ? nullptr : std::get_if<std::string>(&p_data.front());
    if (sent) ResponseHandlers::PostedStats(Prefs(), *sent);
}

void SequinApp::PostedFeaturedPutties(const ResponseData&, const ExtraData&) {
    if (auto* rmodel = GetModel<RModel>()) ResponseHandlers::PostedFeaturedPutties(*rmodel);
}

// The request needs a handler, but nothing in the app changes on this answer, so the body is
// empty; DeletedReviz below is the same.
void SequinApp::PostedNewReviz(const ResponseData&, const ExtraData&) {}

void SequinApp::DeletedReviz(const ResponseData&, const ExtraData&) {}

// The path of the local file is passed on only when _updateInitCategory is set, and nullptr
// otherwise. Without a runtime model the category path falls back to "Categorized".
void SequinApp::GotCategorizedPutties(const ResponseData& data, const ExtraData&) {
    auto* rmodel = GetModel<RModel>();
    const std::string categoryPath = rmodel ? rmodel->CategoryPath : "Categorized";
    ResponseHandlers::GotCategorizedPutties(Prefs(), data, categoryPath, _updateInitCategory ? &path : nullptr);
}

void SequinApp::Awake() {
    engine::PlayerPrefs& prefs = Prefs();
    if (startsApp) {
        // The preferences are erased before the launch is counted; in the other order the count
        // just made would be lost. With the flag set, each start therefore counts from an empty
        // store.
        if (clearPreferences) {
            prefs.DeleteAll();
            prefs.Save();
        }
        trackNumberOfAppOpensPerDay();
        world().SetTargetFrameRate(60);
    }
    // The loader is looked for on the controller's object. Without it the method ends before
    // "Language" is written, so the preference is left untouched.
    auto* loader = controller ? controller->GetComponent<LocalizationManager>() : nullptr;
    if (!loader) return;
    const std::string language = prefs.GetString("Language", world().services().device().Language());
    // Storing the value back fixes the language at the first start. If the device is set to French
    // then and to German later, the stored French is still the one loaded.
    prefs.SetString("Language", language);
    prefs.Save();
    loader->LoadLocalizedText(language);
}

// Only one routine is started, because StartUp reaches InitInterface itself through InitingApp;
// starting both would initialise the interface twice.
void SequinApp::Start() { StartRoutine(startsApp ? StartUp() : InitInterface()); }

namespace {
// Awake and StartUp each make their own counter. They are linked only by the preferences both are
// given, so the launch must be counted in Awake before StartUp asks whether it is blocked.
LaunchCounter Launches(const engine::Services& services, int threshold) {
    return LaunchCounter(services.prefs(), services.device().Version(), services.clock().Now(), threshold);
}
}  // namespace

void SequinApp::trackNumberOfAppOpensPerDay() { Launches(world().services(), launchBlockThreshold).Count(); }

void SequinApp::setStoreUsingAndVariables() {
    engine::PlayerPrefs& prefs = Prefs();
    prefs.SetString("store", storeSource);
    prefs.Save();
    // Written only when missing, so a counter already under way from earlier runs is not set back
    // to 1.
    if (!prefs.HasKey("interstitial_in_offset")) {
        prefs.SetInt("interstitial_in_offset", 1);
        prefs.Save();
    }
    // The identifiers depend on the store, so they are chosen after it is stored. StartUp calls
    // checkIfEnabledForDebug next, which may replace them with test units; the other way round,
    // this line would overwrite the test units.
    adverts().ids = AdvertIdentifiers::ForStore(world().services().settings(), prefs.GetString("store"));
}

// Keeps the version of the first run for good: after an update from 1.0 to 1.1 the key still holds
// 1.0. The canvases are also reset to no strip, but only on the run that writes the key.
void SequinApp::saveFirstDownloadedVersion() {
    engine::PlayerPrefs& prefs = Prefs();
    if (prefs.HasKey("firstDownloadedVersion")) return;
    prefs.SetString("firstDownloadedVersion", world().services().device().Version());
    prefs.Save();
    ReFixCanvasSize(0);
}

// Handles each canvas and strip as a pair and skips the pair if either half is missing, so a scene
// with only one of the two canvases still works. A size of 0 takes the strip's room away.
void SequinApp::ReFixCanvasSize(float targetSize) {
    engine::GameObject& root = gameObject();
    for (const auto& [holderName, stripName] : {std::pair{"CanvasHolder", "AdContainer"},
                                                std::pair{"CanvasPickerHolder", "AdContainerPicker"}}) {
        engine::GameObject* holder = engine::ObjectSearch::Find(root, holderName);
        engine::GameObject* strip = engine::ObjectSearch::Find(root, stripName);
        auto* mid = holder ? holder->GetComponent<MidSize>() : nullptr;
        auto* bottom = strip ? strip->GetComponent<BottomSize>() : nullptr;
        if (!mid || !bottom) continue;
        // The names are plain character pointers, so the comparison goes through string_view to
        // compare the text and not the addresses. Only the main pair is remembered in the two
        // fields.
        if (std::string_view(holderName) == "CanvasHolder") {
            _gameCanvas = mid;
            _offsetSize = bottom;
        }
        bottom->targetSize = targetSize;
        bottom->ReFixSize();
        mid->ReFixSize();
    }
}

engine::Routine SequinApp::StartUp() {
    setStoreUsingAndVariables();
    checkIfEnabledForDebug();
    LaunchCounter launches = Launches(world().services(), launchBlockThreshold);
    // The check comes before the adverts, the remote settings and the interface, so a blocked
    // version starts none of them and only gets the other scene.
    if (launches.Blocked()) {
        launches.Block();
        world().LoadScene("CrashScene");
        co_return;
    }
    saveFirstDownloadedVersion();
    initializePartnersAdNetworks();
    getRemoteSettings();
    // The settings request goes out first and the rest of the start follows a frame later, without
    // waiting for the settings. RemoteSettingsUpdateCompleted can therefore run before or after
    // the interface is ready.
    co_await engine::Wait::NextFrame();
    AfterCheckingConnectivity(true);
}

void SequinApp::getRemoteSettings() {
    RemoteSettings& settings = remoteSettings();
    // The flag keeps repeated calls from adding the listener again, which would run every step of
    // RemoteSettingsUpdateCompleted twice per update. The listener is added before ForceUpdate so
    // that no completed update is missed.
    if (!_subscribedRemoteSettings) {
        settings.UpdateCompleted.AddListener([this] { RemoteSettingsUpdateCompleted(); });
        _subscribedRemoteSettings = true;
    }
    settings.ForceUpdate();
}

void SequinApp::RemoteSettingsUpdateCompleted() {
    engine::Log::Debug("GM >>> Got remote settings!");
    const RemoteSettings& settings = remoteSettings();
    const std::string store = Prefs().GetString("store");
    // The keys start with the store name and this one ends with the version: store "amazon" and
    // version "2.0" give "amazon_version_is_locked_2.0". A missing key means not locked.
    if (settings.GetBool(store + "_version_is_locked_" + world().services().device().Version(), false)) {
        world().LoadScene("CrashScene");
        return;
    }
    registerForPushNotifications();
    remoteSettingsInterstitialInOffset = settings.GetInt(store + "_interstitial_in_offset", 3);
    remoteSettingsInterstitialOutTimer = settings.GetInt(store + "_interstitial_out_timer", 10);
    remoteSettingsHasAdsOnRefreshSlime = settings.GetBool(store + "_has_ads_on_refresh_slime", true);
    hasBanner = settings.GetBool(store + "_has_banner", false);
    ReFixCanvasSize(hasBanner ? AdContainerSize : 0);
    // hasBanner follows each update, but the banner is requested once per run, however many
    // updates arrive. The canvases above are resized at each update, so they follow a banner that
    // is switched on or off.
    if (hasBanner && !didRequestBanner) {
        didRequestBanner = true;
        requestBannerAd();
    }
    checkInterstitialAdFromRemoteSettings();
    checkRewardedAdFromRemoteSettings();
}

void SequinApp::registerForPushNotifications() {
    if (Prefs().GetString("store") == "amazon") return;
    // Every remote-settings update comes through here; subscribing again would run each
    // handler once more per update.
    if (_registeredForPush) return;
    _registeredForPush = true;
    PushMessages& push = pushMessages();
    // Both listeners are in place before Register, so a token or message that arrives during
    // registration still reaches them.
    push.TokenReceived.AddListener([this](const std::string& token) { OnTokenReceived(token); });
    push.MessageReceived.AddListener([this](const PushMessage& message) { OnMessageReceived(message); });
    push.Register();
}

void SequinApp::OnTokenReceived(const std::string&) { engine::Log::Debug("Received Registration Token: "); }

void SequinApp::OnMessageReceived(const PushMessage& message) {
    engine::Log::Debugf("Received a new message from: {}", message.sender);
}

void SequinApp::AfterCheckingConnectivity(bool connected) { StartRoutine(InitingApp(connected)); }

engine::Routine SequinApp::InitingApp(bool connected) {
    if (!connected) {
        engine::Log::Debug("Offline Mode");
        co_await engine::Wait::Seconds(0.1);
    } else {
        // An "Init" of 0 stands for a device not registered yet. The registration is awaited, so
        // the saved statistics and later requests go out after it has finished.
        if (Prefs().GetInt("Init") == 0) {
            const engine::RoutineHandle registration =
                requests().Start(apis().InitDevice(), Handler(&SequinApp::InitedApp), &ResponseOf<APIResponse>);
            co_await registration;
        }
        PostSavedStats();
        co_await engine::Wait::Seconds(0.1);
    }
    // The featured request waits for the interface, because GotFeaturedItems opens its answer on
    // the home panel.
    const engine::RoutineHandle ui = StartRoutine(InitInterface());
    co_await ui;
    auto* rmodel = GetModel<RModel>();
    if (rmodel && rmodel->featuredCategory)
        requests().Start(apis().GetFeaturedItems(), Handler(&SequinApp::GotFeaturedItems),
                         &ResponseOf<APIFeaturedPutties>);
    _startedUp = true;
}

void SequinApp::SetInterface(SequinView* interface) { _interface.Reset(interface); }

// Without an interface, or with one already destroyed, the routine simply ends and InitingApp goes
// on. The view's Init runs as a routine of the view itself, and this one only waits for it.
engine::Routine SequinApp::InitInterface() {
    SequinView* ui = _interface.get();
    if (!ui) co_return;
    const engine::RoutineHandle init = ui->StartRoutine(ui->Init());
    co_await init;
}

// Sends nothing for an absent text, an unreadable one or an empty list. The raw text travels with
// the request as extra data, and PostedStats expects it there as the first item.
void SequinApp::PostSavedStats() {
    const std::string saved = Prefs().GetString("Stats");
    if (saved.empty()) return;
    // Only the statistics store writes it, but a damaged text must not stop the start: it is
    // kept as it is and nothing is sent.
    auto holder = JsonForm::Read<StatsHolder>(saved);
    if (!holder) {
        engine::Log::Warning("SequinApp: the saved statistics do not read; nothing is sent");
        return;
    }
    if (holder->holder.empty()) return;
    requests().Start(apis().PostState(*holder), Handler(&SequinApp::PostedStats), &ResponseOf<APIResponse>,
                     {saved});
}
// Needs the store and the advert identifiers to be set already, so it runs after
// setStoreUsingAndVariables.
void SequinApp::checkIfEnabledForDebug() {
    engine::PlayerPrefs& prefs = Prefs();
    if (isDebug) adverts().ids.UseTestUnits(world().services().settings(), prefs.GetString("store"));
    prefs.SetInt("is_debug", isDebug ? 1 : 0);
    prefs.Save();
    engine::Log::SetDebugEnabled(prefs.GetInt("is_debug") == 1);
}

engine::PlayerPrefs& SequinApp::Prefs() const { return world().services().prefs(); }

// ---- Adverts ----

SequinAdverts& SequinApp::adverts() {
    if (!_adverts) _adverts = std::make_unique<SequinAdverts>(*this);
    return *_adverts;
}

void SequinApp::initializePartnersAdNetworks() { adverts().initializePartnersAdNetworks(showMediationTestSuites); }
void SequinApp::requestBannerAd() { adverts().requestBannerAd(); }
void SequinApp::showBanner() { adverts().showBanner(hasBanner); }
void SequinApp::hideBanner() { adverts().hideBanner(); }
void SequinApp::checkInterstitialAdFromRemoteSettings() { adverts().checkInterstitialAdFromRemoteSettings(); }
void SequinApp::checkRewardedAdFromRemoteSettings() {
    // The type is read under the store's own key and set before the adverts check their rewarded
    // format; "interstitial" applies when the server names none.
    rewardedVideoType = remoteSettings().GetString(Prefs().GetString("store") + "_rewarded_video_type", "interstitial");
    adverts().checkRewardedAdFromRemoteSettings();
}
void SequinApp::checkIfInterstitialInShouldShow() { adverts().checkIfInterstitialInShouldShow(); }
void SequinApp::showInterstitialAd() { adverts().showInterstitialAd(); }
bool SequinApp::showRewardedAd() { return adverts().showRewardedAd(); }

void SequinApp::unlockWatchedAdSlime() { adverts().unlockWatchedAdSlime(); }
