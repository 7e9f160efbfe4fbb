/*
 * Turns a call whose body is already parsed into an answer record or a refusal. Each handler
 * checks the body through BodyReader first and returns BadInput before it touches the store or the
 * catalogue. Successful answers go through Done, which sets the status and writes the JSON;
 * refusals and failures carry no text, only an Outcome that SequinApi maps to an HTTP status.
 * Handlers that work on a device's rows use caller.device.id, so they need a caller whose device
 * row has been looked up.
 */
#include "server/api/ApiHandlers.h"

#include "app/records/APICategorizedSequin.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/APIPushMessages.h"
#include "app/records/APISpecificImage.h"
#include "app/records/JsonForm.h"
#include "server/api/BodyReader.h"
#include "server/api/Catalogue.h"

#include <spdlog/spdlog.h>

namespace {

using Json = ApiHandlers::Json;
using Outcome = HandlerReply::Outcome;

constexpr int kOk = 200;

template <class Answer>
HandlerReply Done(Answer answer) {
    // This is the status inside the answer JSON, not the HTTP one. The answer is taken by value,
    // so a handler only fills in data and cannot forget the status.
    answer.status = kOk;
    return {Outcome::Done, JsonForm::Write(answer)};
}

HandlerReply Ok() { return Done(APIResponse{}); }

HandlerReply Bad() { return {Outcome::BadInput, {}}; }

HandlerReply Failed(const char* what) {
    spdlog::warn("api: storage failed while {}", what);
    return {Outcome::Failed, {}};
}

// A push token is an opaque text of the provider; longer ones are not tokens.
constexpr std::size_t kMaxPushTokenBytes = 256;

std::optional<std::string> PushToken(const Json& body) {
    auto token = BodyReader::Text(body, "token");
    // The limit counts bytes: 256 pass, 257 are refused. Registering and fetching share this
    // check, so both accept the same tokens.
    if (!token || token->empty() || token->size() > kMaxPushTokenBytes) return std::nullopt;
    return token;
}

// The form endpoints all carry {"device_name": …}.
bool HasDeviceName(const Json& body) { return BodyReader::Text(body, "device_name").has_value(); }

}  // namespace

HandlerReply ApiHandlers::InitDevice(const Caller& caller, const Json& body) {
    const auto name = BodyReader::Text(body, "device_name");
    if (!name) return Bad();
    // Registration uses the text identifier because caller.device is still the empty row with id 0
    // on this route.
    if (!store_.RegisterDevice(caller.deviceId, *name)) return Failed("registering a device");
    return Ok();
}

HandlerReply ApiHandlers::Own(const Caller& caller, const Json& body) {
    if (!HasDeviceName(body)) return Bad();
    const auto rows = store_.Designs(caller.device.id);
    // No value means that the read failed; an empty list is a device without designs and gets a
    // normal answer.
    if (!rows) return Failed("listing own designs");
    APIProfileSequin answer;
    // data must hold a list before the loop dereferences it. With no rows it stays an empty list
    // instead of being absent.
    answer.data.emplace();
    for (const DesignRow& row : *rows) {
        SequinJsonOwnResponse design;
        JsonForm::ReadInto(row.body, design);
        // Set after the stored body is read, so the row's id wins over any _id in that body. Row
        // 42 is served as "42".
        design._id = std::to_string(row.recordId);
        answer.data->push_back(std::move(design));
    }
    return Done(std::move(answer));
}

HandlerReply ApiHandlers::SubmitOwn(const Caller& caller, const Json& body) {
    const auto design = BodyReader::Design(body);
    if (!design) return Bad();
    // The record's own form is stored, not the text as sent: unknown keys are dropped.
    switch (store_.SaveDesign(caller.device.id, design->ID, JsonForm::Write(*design))) {
    case SaveOutcome::Saved: return Ok();
    // Kept apart from Failed, since SequinApi answers it with HTTP 413 and not 500.
    case SaveOutcome::OverLimit: return {Outcome::TooLarge, {}};
    case SaveOutcome::Failed: break;
    }
    return Failed("storing an own design");
}

HandlerReply ApiHandlers::DeleteOwn(const Caller& caller, const Json& body) {
    const auto id = BodyReader::Text(body, "ID");
    // Design refuses to store an empty ID, so an empty one here cannot mean a design submitted
    // through SubmitOwn.
    if (!id || id->empty()) return Bad();
    if (!store_.DeleteDesign(caller.device.id, *id)) return Failed("deleting an own design");
    return Ok();
}

HandlerReply ApiHandlers::Featured(const Caller&, const Json& body) {
    if (!BodyReader::Text(body, "app_version")) return Bad();
    auto ids = store_.Featured();
    if (!ids) return Failed("reading the featured list");
    // An empty list means that none is set. The fallback is worked out on each call and not
    // stored, so a list set later takes over at once.
    if (ids->empty()) ids = catalogue_.TrendingIdentifiers();
    APIFeaturedPutties answer;
    answer.data.emplace();
    // Each identifier gives one entry in list order. One that the catalogue lacks becomes an entry
    // with only its identifier, so the answer is as long as the list.
    for (const std::string& id : *ids) answer.data->push_back(catalogue_.EntryFor(id));
    return Done(std::move(answer));
}

HandlerReply ApiHandlers::AddPlays(StatsKind kind, const Json& body) {
    const auto plays = BodyReader::Plays(body);
    if (!plays) return Bad();
    // Plays drops entries that count nothing, so a valid body can leave an empty list. That is a
    // success without a write: one entry with used_count 0 and time_spent 0 gets Ok.
    if (!plays->empty() && !store_.AddPlays(kind, *plays)) return Failed("adding statistics");
    return Ok();
}

HandlerReply ApiHandlers::Stats(const Caller&, const Json& body) { return AddPlays(StatsKind::All, body); }

HandlerReply ApiHandlers::StatsFeatured(const Caller&, const Json& body) {
    return AddPlays(StatsKind::Featured, body);
}

HandlerReply ApiHandlers::FeedSubmit(const Caller& caller, const Json& body) {
    const auto rating = BodyReader::StarRating(body);
    if (!rating) return Bad();
    if (!store_.AddRating(caller.device.id, rating->rating, rating->msg, rating->rating_group))
        return Failed("storing a rating");
    return Ok();
}

HandlerReply ApiHandlers::All(const Caller&, const Json& body) {
    if (!HasDeviceName(body)) return Bad();
    APICategorizedSequin answer;
    answer.data = catalogue_.Categories();
    return Done(std::move(answer));
}

HandlerReply ApiHandlers::ImageOwn(const Caller&, const Json& body) {
    if (!BodyReader::Text(body, "_id")) return Bad();
    APISpecificImage answer;
    answer.data = std::string();
    return Done(std::move(answer));
}

HandlerReply ApiHandlers::PushRegister(const Caller& caller, const Json& body) {
    const auto token = PushToken(body);
    if (!token) return Bad();
    if (!store_.SetPushToken(caller.device.id, *token)) return Failed("storing a push token");
    return Ok();
}

HandlerReply ApiHandlers::PushMessages(const Caller& caller, const Json& body) {
    const auto token = PushToken(body);
    if (!token) return Bad();
    PushTake taken = store_.TakePushMessages(caller.device.id, *token);
    if (taken.outcome == PushTake::Outcome::Failed) return Failed("handing out push messages");
    // A token other than the one kept is treated as bad input, so the device gets HTTP 400, while
    // a storage failure above gives 500.
    if (taken.outcome == PushTake::Outcome::UnknownToken) return Bad();
    APIPushMessages answer;
    answer.data.emplace();
    // The rows belong to the local result and are not read again, so their texts can be moved out.
    for (PushRow& row : taken.messages) answer.data->push_back({std::move(row.sender), std::move(row.text)});
    return Done(std::move(answer));
}
