/*
 * Converts between JSON text and the value that a record's callback fills or takes; take runs only
 * once an object has been parsed.
 */
#include "app/records/JsonForm.h"

#include "app/records/JsonText.h"

#include <nlohmann/json.hpp>

std::string JsonForm::WriteWith(const std::function<void(nlohmann::ordered_json&)>& fill) {
    nlohmann::ordered_json j;
    fill(j);
    return JsonText::Write(j);
}

bool JsonForm::ReadWith(std::string_view text, const std::function<void(const nlohmann::ordered_json&)>& take) {
    const auto value = JsonText::ReadFirst(text);
    if (!value || !value->is_object()) return false;
    take(*value);
    return true;
}
