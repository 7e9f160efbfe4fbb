// The system language's English name from locale names and from the locale environment.
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::SystemLanguage;

TEST(SystemLanguage, ALocaleNameGivesItsLanguagesEnglishName) {
    const std::pair<const char*, const char*> cases[] = {
        {"ar_EG.UTF-8", "Arabic"}, {"fr_CA", "French"},  {"de", "German"},      {"pt-BR", "Portuguese"},
        {"ES_es", "Spanish"},      {"en_US@euro", "English"}, {"C", "English"}, {"POSIX", "English"},
        {"", "English"},           {"xx_YY", "English"}, {"ar1", "English"},    {"C.UTF-8", "English"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(SystemLanguage::FromLocale(locale), name) << locale;
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironment : public ::testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* v : kVariables) {
            const char* value = std::getenv(v);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(v);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) ::setenv(kVariables[i], saved_[i]->c_str(), 1);
            else ::unsetenv(kVariables[i]);
        }
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheFirstVariableThatNamesALanguageDecides) {
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "English");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "German");
    ::setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "Spanish");
    ::setenv("LC_ALL", "ar_SA.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "Arabic");
    // A list of preferences: its first known entry.
    ::setenv("LANGUAGE", "xx:fr_CA:en", 1);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "French");
    // A list with no known entry leaves the decision to the locale variables.
    ::setenv("LANGUAGE", "xx", 1);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "Arabic");
    // A set variable decides even when it names no language, as for the C library.
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), "English");
}

}  // namespace
