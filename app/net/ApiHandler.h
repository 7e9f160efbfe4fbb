#pragma once
// What a server call hands back to its caller: a handler receives the decoded payload (the
// answer record for list answers, an empty text for plain status answers) and the extra data
// the caller chose. The answer type says which record the text is parsed into.
#include "app/records/APIResponse.h"
#include "app/records/SequinJson.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using ExtraValue = std::variant<bool, std::string, SequinJson>;
using ExtraData = std::vector<ExtraValue>;

using ApiHandler = std::function<void(const ResponseData& data, const ExtraData& p_data)>;

// Makes an empty answer record of the type a call parses into.
using ResponseType = std::unique_ptr<APIResponse> (*)();

template <class T>
std::unique_ptr<APIResponse> ResponseOf() {
    return std::make_unique<T>();
}
