#pragma once
// What the root's response handlers do with a decoded answer. The root (SequinApp) pairs each
// request with one of these; sequinsctl runs the same code on a headless loop. What they store
// goes to the preferences they are given (the root's world's).
#include "app/net/ApiHandler.h"
#include "app/records/SequinCategories.h"

#include <optional>
#include <string>
#include <typeinfo>

namespace engine { class PlayerPrefs; }
class RModel;

class ResponseHandlers {
public:
    // The answer record behind a handler's data, when it has type T; a record of another type
    // is a programming error, reported and treated as no data.
    template <class T>
    static const T* Answer(const ResponseData& data);

    static void InitedApp(engine::PlayerPrefs& prefs);
    // The merge of the own designs (the server's list must be there).
    static void GotDevicePutties(RModel& model, const ResponseData& data);
    // The "Trending" category: the local catalogue entry of every featured identifier, in the
    // server's order (an empty entry for an identifier the catalogue lacks). None without a list.
    static std::optional<SequinCategories> FeaturedCategory(RModel& model, const ResponseData& data);
    // Clears the saved statistics if they are still the text that was sent.
    static void PostedStats(engine::PlayerPrefs& prefs, const std::string& sentText);
    static void PostedFeaturedPutties(RModel& model);
    // Stores the catalogue under `categoryPath`; with `developmentFile` also writes it there.
    static void GotCategorizedPutties(engine::PlayerPrefs& prefs, const ResponseData& data,
                                      const std::string& categoryPath, const std::string* developmentFile);

private:
    static void WrongAnswerType(const char* expected);
};

template <class T>
const T* ResponseHandlers::Answer(const ResponseData& data) {
    const auto* record = std::get_if<const APIResponse*>(&data);
    if (record == nullptr || *record == nullptr) return nullptr;
    const T* typed = dynamic_cast<const T*>(*record);
    if (typed == nullptr) WrongAnswerType(typeid(T).name());
    return typed;
}
