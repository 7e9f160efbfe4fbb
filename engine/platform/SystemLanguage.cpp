#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// ISO 639-1 codes and the English names of the languages they stand for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 32> kNames{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"bg", "Bulgarian"},  {"ca", "Catalan"},   {"cs", "Czech"},
    {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},
    {"et", "Estonian"},  {"fa", "Persian"},    {"fi", "Finnish"},    {"fr", "French"},    {"he", "Hebrew"},
    {"hi", "Hindi"},     {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},   {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"zh", "Chinese"},
}};

// The language code at the front of a locale name: letters up to "_", "-", "." or "@".
std::string Code(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string_view NameOf(std::string_view locale) {
    const std::string code = Code(locale);
    for (const auto& [known, name] : kNames)
        if (known == code) return name;
    return {};
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
    const std::string_view name = NameOf(locale);
    return name.empty() ? kDefault : std::string(name);
}

std::string SystemLanguage::FromEnvironment() {
    // LANGUAGE is a list of preferences ("fr_CA:fr:en"); its first known entry counts.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const auto end = rest.find(':');
            if (const std::string_view name = NameOf(rest.substr(0, end)); !name.empty()) return std::string(name);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set decides, as for the C library's messages.
        return FromLocale(value);
    }
    return kDefault;
}

}  // namespace engine
