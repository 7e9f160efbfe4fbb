#pragma once
// The device's system language as the platform's English name of it ("Arabic", "English"), as
// the app's language tables are named. On the desktop it comes from the locale environment
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), the first that names a language.
#include <string>
#include <string_view>

namespace engine {

class SystemLanguage {
public:
    static constexpr const char* kDefault = "English";

    // "ar_EG.UTF-8", "fr_CA", "de", "pt-BR" → the language's English name; the default for
    // "C", "POSIX", an empty text or a language this table does not name.
    static std::string FromLocale(std::string_view locale);
    static std::string FromEnvironment();
};

}  // namespace engine
