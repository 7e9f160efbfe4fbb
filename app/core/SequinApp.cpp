#include "app/core/SequinApp.h"

#include "app/core/SequinController.h"
#include "app/model/RModel.h"
#include "app/net/APIs.h"
#include "app/net/RequestDriver.h"
#include "app/net/ResponseHandlers.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/APIProfileSequin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/http/HttpClient.h"

namespace {
SequinApp* g_root = nullptr;

SequinView* SearchViews(engine::GameObject& obj, bool (*matches)(SequinView*)) {
    for (const auto& c : obj.components())
        if (auto* v = dynamic_cast<SequinView*>(c.get()); v && !v->IsDestroyPending() && matches(v)) return v;
    for (const auto& child : obj.children())
        if (SequinView* v = SearchViews(*child, matches)) return v;
    return nullptr;
}
}  // namespace

SequinApp::SequinApp() { g_root = this; }

SequinApp::~SequinApp() {
    if (g_root == this) g_root = nullptr;
    if (_http) APIs::UseHttpClient(nullptr);
}

SequinApp* SequinApp::Instance() { return g_root; }

// Defined with the root so that the bases include nothing above them.
SequinApp* SequinElement::app() const { return SequinApp::Instance(); }

SequinView* SequinApp::FindView(const std::type_info& type, bool (*matches)(SequinView*)) {
    const std::string key = type.name();
    if (auto it = _viewContainer.find(key); it != _viewContainer.end()) return it->second;
    SequinView* found = view ? SearchViews(view->gameObject(), matches) : nullptr;
    _viewContainer.emplace(key, found);
    return found;
}

void SequinApp::Notify(const std::string& p_event_path, engine::GameObject* p_target, const NotifyData& p_data) {
    // The gallery notifications get their access check in front of the controller once the
    // gallery picker exists; until then every name goes straight through.
    if (controller) controller->OnNotification(p_event_path, p_target, p_data);
}

// ---- Server calls ----

void SequinApp::UseModel(RModel& rmodel) {
    model = &rmodel;
    rmodel.ownDesigns().SetServer({[this](const SequinJson& pj) { SaveNewSequin(pj); },
                                   [this](const std::string& id) { DeleteSequin(id); },
                                   [this](const OwnDesignStore::DesignList& unsaved) {
                                       StartRoutine(PositiongUnsavedPuttied(unsaved));
                                   },
                                   &APIs::CheckConnectivity});
}

RequestDriver& SequinApp::requests() {
    if (_requests) return *_requests;
    if (APIs::_url().empty()) APIs::Configure(APIsConfig::FromSettings(engine::Settings::Current()));
    _http = std::make_shared<engine::HttpClient>();
    // The poller keeps the client alive as long as the world runs it.
    world().AddFramePoller([http = _http] { http->Poll(); });
    APIs::UseHttpClient(_http.get());
    _requests = std::make_unique<RequestDriver>(*this, *_http, _tryInitDevice, Handler(&SequinApp::InitedApp));
    return *_requests;
}

ApiHandler SequinApp::Handler(void (SequinApp::*handler)(const ResponseData&, const ExtraData&)) {
    return [this, handler](const ResponseData& data, const ExtraData& p_data) { (this->*handler)(data, p_data); };
}

engine::Routine SequinApp::CallAPI(APIRequest request, ApiHandler action, ResponseType type, int count,
                                   ExtraData p_data) {
    return requests().CallAPI(std::move(request), std::move(action), type, count, std::move(p_data));
}

void SequinApp::CheckProfile() {
    if (_checkedProfile) return;
    requests().Start(APIs::GetDevicePutties(), Handler(&SequinApp::GotDevicePutties), &ResponseOf<APIProfileSequin>);
    _checkedProfile = true;
}

void SequinApp::SaveNewSequin(const SequinJson& pj) {
    requests().Start(APIs::PostCustomSequin(pj), Handler(&SequinApp::PostedNewReviz), &ResponseOf<APIResponse>,
                     {pj, true});
}

void SequinApp::DeleteSequin(const std::string& id) {
    requests().Start(APIs::DeleteCustomSequin(id), Handler(&SequinApp::DeletedReviz), &ResponseOf<APIResponse>);
}

void SequinApp::PostFeaturedApp() {
    auto* rmodel = GetModel<RModel>();
    if (rmodel == nullptr) {
        engine::Log::Warning("SequinApp: no runtime model for the featured statistics");
        return;
    }
    requests().Start(APIs::PostFeaturedState(rmodel->GetFeaturedStats()), Handler(&SequinApp::PostedFeaturedPutties),
                     &ResponseOf<APIResponse>);
}

engine::Routine SequinApp::PositiongUnsavedPuttied(std::vector<std::shared_ptr<SequinJsonOwnResponse>> unsaved) {
    for (const auto& design : unsaved) {
        const engine::RoutineHandle call =
            requests().Start(APIs::PostCustomSequin(design->ConvertTo()), Handler(&SequinApp::PostedNewReviz),
                             &ResponseOf<APIResponse>, {design->ID});
        co_await call;
    }
}

void SequinApp::InitedApp(const ResponseData&, const ExtraData&) { ResponseHandlers::InitedApp(); }

void SequinApp::GotDevicePutties(const ResponseData& data, const ExtraData&) {
    if (auto* rmodel = GetModel<RModel>()) ResponseHandlers::GotDevicePutties(*rmodel, data);
}

void SequinApp::GotFeaturedItems(const ResponseData& data, const ExtraData&) {
    auto* rmodel = GetModel<RModel>();
    if (rmodel == nullptr) return;
    const auto trending = ResponseHandlers::FeaturedCategory(*rmodel, data);
    if (!trending) return;
    // FIXME: hand the category to the home panel's OpenFeaturedCategory once the home panel exists.
    engine::Log::Debugf("Featured designs arrived: {}", trending->slimes.size());
}

void SequinApp::PostedStats(const ResponseData&, const ExtraData&) { ResponseHandlers::PostedStats(); }

void SequinApp::PostedFeaturedPutties(const ResponseData&, const ExtraData&) {
    if (auto* rmodel = GetModel<RModel>()) ResponseHandlers::PostedFeaturedPutties(*rmodel);
}

void SequinApp::PostedNewReviz(const ResponseData&, const ExtraData&) {}

void SequinApp::DeletedReviz(const ResponseData&, const ExtraData&) {}

void SequinApp::GotCategorizedPutties(const ResponseData& data, const ExtraData&) {
    auto* rmodel = GetModel<RModel>();
    const std::string categoryPath = rmodel ? rmodel->CategoryPath : "Categorized";
    ResponseHandlers::GotCategorizedPutties(data, categoryPath, _updateInitCategory ? &path : nullptr);
}

void SequinApp::checkIfEnabledForDebug() {
    // FIXME: the switch to the advertising service's test units belongs here once adverts exist.
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    prefs.SetInt("is_debug", isDebug ? 1 : 0);
    prefs.Save();
    engine::Log::SetDebugEnabled(prefs.GetInt("is_debug") == 1);
}
