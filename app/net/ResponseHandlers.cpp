/*
 * Applies the results of server calls to the model and the preferences. Handlers that take data
 * get their record through Answer, which checks its real type, and change nothing when it does not
 * fit; the others act merely on being called. Writes to the preferences are followed by Save.
 */
#include "app/net/ResponseHandlers.h"

#include "app/model/RModel.h"
#include "app/records/APICategorizedSequin.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

#include <fstream>

void ResponseHandlers::WrongAnswerType(const char* expected) {
    engine::Log::Errorf("ResponseHandlers: the answer is not a {}", expected);
}

void ResponseHandlers::InitedApp(engine::PlayerPrefs& prefs) {
    prefs.SetInt("Init", 1);
    engine::Log::Debug("initialized the app");
    prefs.Save();
}

void ResponseHandlers::GotDevicePutties(RModel& model, const ResponseData& data) {
    const auto* answer = Answer<APIProfileSequin>(data);
    // An absent list stops here, but an empty one is a real answer and still goes to SyncPutties.
    if (answer == nullptr || !answer->data) return;
    model.SyncPutties(*answer);
}

std::optional<SequinCategories> ResponseHandlers::FeaturedCategory(RModel& model, const ResponseData& data) {
    const auto* answer = Answer<APIFeaturedPutties>(data);
    if (answer == nullptr || !answer->data) return std::nullopt;
    SequinCategories trending;
    trending.identifier = "Trending";
    for (const SequinInfo& entry : *answer->data) {
        SequinInfo local = model.GetSequinInfo(entry.identifier);
        engine::Log::Debugf("Featured {}: {}", entry.identifier, JsonForm::Write(local));
        trending.slimes.push_back(std::move(local));
    }
    return trending;
}

void ResponseHandlers::PostedStats(engine::PlayerPrefs& prefs, const std::string& sentText) {
    // Newer statistics may have been saved while the upload was under way; the texts then differ
    // and the newer ones are kept.
    if (prefs.GetString("Stats") != sentText) return;
    prefs.SetString("Stats", std::string());
    prefs.Save();
}

void ResponseHandlers::PostedFeaturedPutties(RModel& model) { model.GetFeaturedStats().holder = {}; }

void ResponseHandlers::GotCategorizedPutties(engine::PlayerPrefs& prefs, const ResponseData& data,
                                             const std::string& categoryPath, const std::string* developmentFile) {
    const auto* answer = Answer<APICategorizedSequin>(data);
    if (answer == nullptr) return;
    // Written from the record rather than taken from the received text, so an absent list is
    // stored as an empty array.
    const std::string text = JsonForm::Write(*answer);
    prefs.SetString(categoryPath, text);
    prefs.Save();
    if (developmentFile == nullptr) return;
    std::ofstream file(*developmentFile, std::ios::binary | std::ios::trunc);
    file << text << '\n';
    // A failed open also leaves the stream in a failed state, so this one check covers it; the
    // preferences already hold the catalogue by then.
    if (!file) engine::Log::Warningf("ResponseHandlers: could not write the catalogue to {}", *developmentFile);
}
