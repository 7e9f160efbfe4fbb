/*
 * Carries a call from its path, header and body source to an HTTP answer. The path picks a row of
 * kRoutes, the header yields the device identifier, and that identifier is the key for reading the
 * body and sealing the answer, so the header must come first. The handler's Outcome then decides
 * between a sealed answer and a plain error. Endpoints lists the same table that Call searches.
 */
#include "server/api/SequinApi.h"

#include "app/records/APIResponse.h"
#include "app/records/JsonForm.h"
#include "server/api/ApiHandlers.h"
#include "server/api/BodyReader.h"

#include <array>

namespace {

struct Route {
    SequinApi::Endpoint endpoint;
    // When false, the handler runs with an empty caller.device and may rely only on
    // caller.deviceId.
    bool needsRegistration;
    ApiHandlers::Handler handler;
};

using Kind = SequinApi::BodyKind;

// A new endpoint needs only a row here, since both the published list and the dispatch read this
// table. Only devices/init goes without registration, because it is the call that creates it.
constexpr std::array kRoutes = {
    Route{{"api/v1/devices/init", Kind::Form}, false, &ApiHandlers::InitDevice},
    Route{{"api/v1/sequins/own", Kind::Form}, true, &ApiHandlers::Own},
    Route{{"api/v1/sequins/submit_own", Kind::Raw}, true, &ApiHandlers::SubmitOwn},
    Route{{"api/v1/sequins/delete_own", Kind::Raw}, true, &ApiHandlers::DeleteOwn},
    Route{{"api/v1/sequins/featured", Kind::Raw}, true, &ApiHandlers::Featured},
    Route{{"api/v1/stats", Kind::Raw}, true, &ApiHandlers::Stats},
    Route{{"api/v1/stats/featured", Kind::Raw}, true, &ApiHandlers::StatsFeatured},
    Route{{"api/v1/feed/submit", Kind::Raw}, true, &ApiHandlers::FeedSubmit},
    Route{{"api/v1/sequins/all", Kind::Form}, true, &ApiHandlers::All},
    Route{{"api/v1/sequins/image_own", Kind::Raw}, true, &ApiHandlers::ImageOwn},
    Route{{"api/v1/push/register", Kind::Raw}, true, &ApiHandlers::PushRegister},
    Route{{"api/v1/push/messages", Kind::Raw}, true, &ApiHandlers::PushMessages},
};

const Route* FindRoute(std::string_view path) {
    for (const Route& route : kRoutes) {
        // The whole path must match, without a leading slash: "api/v1/stats" does not catch
        // "api/v1/stats/featured", so the order of rows does not matter.
        if (route.endpoint.path == path) return &route;
    }
    return nullptr;
}

// The answer text encrypted for the caller's device.
ApiAnswer Sealed(const std::string& answer, const std::string& deviceId) {
    auto sealed = PayloadCodec::EncryptBody(answer, deviceId);
    // An answer that cannot be encrypted becomes a plain 500; its text is not sent unencrypted.
    if (!sealed) return SequinApi::ServerError();
    return {200, std::move(*sealed), true};
}

}  // namespace

SequinApi::SequinApi(ServerStore& store, const Catalogue& catalogue, PayloadCodec codec)
    : store_(store), catalogue_(catalogue), codec_(std::move(codec)) {}

std::vector<SequinApi::Endpoint> SequinApi::Endpoints() {
    std::vector<Endpoint> endpoints;
    for (const Route& route : kRoutes) endpoints.push_back(route.endpoint);
    return endpoints;
}

// The error answers are plain because they can arise before a device identifier, and with it a
// key, is known.
ApiAnswer SequinApi::BadRequest() { return {400, R"({"status":400})", false}; }

ApiAnswer SequinApi::TooLarge() { return {413, R"({"status":413})", false}; }

ApiAnswer SequinApi::ServerError() { return {500, R"({"status":500})", false}; }

ApiAnswer SequinApi::Call(std::string_view path, std::string_view deviceHeader, const BodySource& readBody) {
    const Route* route = FindRoute(path);
    if (route == nullptr) return {404, R"({"status":404})", false};
    Caller caller;
    auto deviceId = codec_.ReadDeviceId(deviceHeader);
    if (!deviceId) return BadRequest();
    caller.deviceId = std::move(*deviceId);

    if (route->needsRegistration) {
        const DeviceLookup lookup = store_.FindDevice(caller.deviceId);
        // Must be told apart from Unknown: answering a storage failure with kUnregistered would
        // make a registered device register again.
        if (lookup.outcome == DeviceLookup::Outcome::Failed) return ServerError();
        if (lookup.outcome == DeviceLookup::Outcome::Unknown) {
            APIResponse refusal;
            refusal.status = kUnregistered;
            return Sealed(JsonForm::Write(refusal), caller.deviceId);
        }
        // From here on caller.device.id is the stored row's id, which the handlers use to reach
        // the device's data.
        caller.device = lookup.row;
    }

    const auto body = readBody();
    if (!body) return BadRequest();
    const auto plain = PayloadCodec::DecryptBody(*body, caller.deviceId);
    if (!plain) return BadRequest();
    const auto json = BodyReader::Parse(*plain);
    if (!json) return BadRequest();

    // ApiHandlers holds only two references, so one per call costs little and carries nothing over
    // between calls.
    ApiHandlers handlers(store_, catalogue_);
    const HandlerReply reply = (handlers.*(route->handler))(caller, *json);
    switch (reply.outcome) {
    case HandlerReply::Outcome::Done: return Sealed(reply.answer, caller.deviceId);
    case HandlerReply::Outcome::BadInput: return BadRequest();
    case HandlerReply::Outcome::TooLarge: return TooLarge();
    // Failed leaves the switch for the 500 below. With no default label, a compiler that warns
    // about unhandled enum values can point out a new Outcome here.
    case HandlerReply::Outcome::Failed: break;
    }
    return ServerError();
}
