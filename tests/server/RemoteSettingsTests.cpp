// The remote settings' JSON forms: the configured object, the served object and typed values.
#include "server/api/RemoteSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(RemoteSettings, AValueIsTypedAsTheOperatorWroteIt) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"true", "true"},
        {"false", "false"},
        {"12", "12"},
        {"-3", "-3"},
        {"interstitial", "\"interstitial\""},
        {"\"12\"", "\"12\""},
        {"two words", "\"two words\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"", "\"\""},
        {"1.5", "1.5"},
        {"-0.25", "-0.25"},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(RemoteSettings::ValueFromText(typed), stored) << typed;
}

TEST(RemoteSettings, TheConfiguredObjectTakesOnlyTypedValues) {
    const auto rows = RemoteSettings::FromObject(R"({"b":true,"a":3,"c":"x","d":0.5})");
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<SettingRow>{{"b", "true"}, {"a", "3"}, {"c", "\"x\""}, {"d", "0.5"}}));
    EXPECT_FALSE(RemoteSettings::FromObject(R"({"a":null})"));
    EXPECT_FALSE(RemoteSettings::FromObject(R"({"a":[1]})"));
    EXPECT_FALSE(RemoteSettings::FromObject("[]"));
    EXPECT_FALSE(RemoteSettings::FromObject("not json"));
}

TEST(RemoteSettings, TheServedObjectKeepsTheTypes) {
    const auto served = nlohmann::json::parse(
        RemoteSettings::ToObject({{"banner", "true"}, {"offset", "3"}, {"type", "\"video\""}, {"scale", "1.5"},
                                 {"broken", "[1"}}));
    EXPECT_EQ(served.at("banner"), true);
    EXPECT_EQ(served.at("offset"), 3);
    EXPECT_EQ(served.at("type"), "video");
    EXPECT_EQ(served.at("scale"), 1.5);
    EXPECT_EQ(served.at("broken"), "[1");
}

}  // namespace
