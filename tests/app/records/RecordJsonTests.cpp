// JSON forms of the content records: key names and order, defaults for missing keys, nested
// records, wrong-typed values and round trips.
#include "app/records/APICategorizedSequin.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/APISpecificImage.h"
#include "app/records/APIsHeader.h"
#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"
#include "app/records/JsonText.h"
#include "app/records/Profile.h"
#include "app/records/Rating.h"
#include "app/records/StatsHolder.h"
#include "tests/app/records/RecordSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using namespace record_samples;

// Parsing into ordered_json keeps the keys in the order of the text; a plain json object would
// sort them. Nested objects contribute nothing, as the loop walks the top level.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    const ordered_json j = ordered_json::parse(text);
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Shared by the key order cases and the ConvertTo test. A change to the design's keys, their order
// or their spelling has to be made here too, and deafult is spelled as it stands in the written
// text.
const std::vector<std::string> kDesignKeys = {"category", "ID", "Name", "FrontColor", "BackColor",
                                              "FrontImage", "BackImage", "CutoutImage", "Icon", "Background",
                                              "deafult", "ShapeName", "Type", "Locked", "featured"};

// Both lists are taken by value, so the append works on a copy and kDesignKeys stays as it is.
std::vector<std::string> With(std::vector<std::string> keys, std::vector<std::string> more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The records have unrelated types, so a case holds a function that builds and writes its record,
// and the test body sees nothing but text.
struct KeyOrderCase {
    const char* name;
    std::function<std::string()> write;
    std::vector<std::string> keys;
};

class KeyOrder : public testing::TestWithParam<KeyOrderCase> {};

// Whole lists are compared, so a missing key, an extra key or two swapped keys fail alike.
TEST_P(KeyOrder, KeysAreTheFieldNamesInDeclarationOrder) {
    EXPECT_EQ(KeysOf(GetParam().write()), GetParam().keys);
}

// The records are written with their default values, so these cases also show that a key is
// written when its field is empty or absent, such as data in the answers. In SequinJsonOwnResponse
// the added _id follows the design's keys.
INSTANTIATE_TEST_SUITE_P(
    Records, KeyOrder,
    testing::Values(
        KeyOrderCase{"SequinJson", [] { return JsonForm::Write(SequinJson{}); }, kDesignKeys},
        KeyOrderCase{"SequinJsonOwnResponse", [] { return JsonForm::Write(SequinJsonOwnResponse{}); },
                     With(kDesignKeys, {"_id"})},
        KeyOrderCase{"SequinInfo", [] { return JsonForm::Write(SequinInfo{}); },
                     {"_id", "cat_identifier", "name", "identifier", "data", "use_count", "active", "created",
                      "modified", "json"}},
        KeyOrderCase{"SequinCategories", [] { return JsonForm::Write(SequinCategories{}); },
                     {"_id", "name", "identifier", "view_order", "active", "created", "modified", "slimes", "color"}},
        KeyOrderCase{"CategoryHolder", [] { return JsonForm::Write(CategoryHolder{}); }, {"status", "data"}},
        KeyOrderCase{"CategoryStats", [] { return JsonForm::Write(CategoryStats{}); },
                     {"identifier", "used_count", "time_spent", "app_version"}},
        KeyOrderCase{"StatsHolder", [] { return JsonForm::Write(StatsHolder{}); }, {"holder"}},
        KeyOrderCase{"Rating", [] { return JsonForm::Write(Rating{}); }, {"rating", "msg", "rating_group"}},
        KeyOrderCase{"APIsHeader", [] { return JsonForm::Write(APIsHeader{"dev"}); }, {"device_id"}},
        KeyOrderCase{"APIResponse", [] { return JsonForm::Write(APIResponse{}); }, {"status"}},
        KeyOrderCase{"APICategorizedSequin", [] { return JsonForm::Write(APICategorizedSequin{}); },
                     {"status", "data"}},
        KeyOrderCase{"APIFeaturedPutties", [] { return JsonForm::Write(APIFeaturedPutties{}); }, {"status", "data"}},
        KeyOrderCase{"APIProfileSequin", [] { return JsonForm::Write(APIProfileSequin{}); }, {"status", "data"}},
        KeyOrderCase{"APISpecificImage", [] { return JsonForm::Write(APISpecificImage{}); }, {"status", "data"}},
        KeyOrderCase{"CostElement", [] { return JsonForm::Write(CostElement{}); },
                     {"identifier", "cost", "customAction", "bought", "unlocked", "currentAction"}},
        KeyOrderCase{"Profile", [] { return JsonForm::Write(Profile{}); },
                     {"coins", "elements", "lastDayOpenedSequin", "lastDayOpenedCoins"}}),
    [](const testing::TestParamInfo<KeyOrderCase>& p) { return std::string(p.param.name); });

// The defaults are visible here: the front is blue, the back is red and Type is "Shape". Whole
// colour components are written without a decimal point.
TEST(RecordJson, DefaultDesignWritesEmptyTextsAndColourObjects) {
    EXPECT_EQ(JsonForm::Write(SequinJson{}),
              R"({"category":"","ID":"","Name":"","FrontColor":{"r":0,"g":0,"b":1,"a":1},)"
              R"("BackColor":{"r":1,"g":0,"b":0,"a":1},"FrontImage":"","BackImage":"","CutoutImage":"",)"
              R"("Icon":"","Background":"","deafult":false,"ShapeName":"","Type":"Shape","Locked":false,)"
              R"("featured":false})");
}

TEST(RecordJson, AbsentDesignAndAbsentDataAreWrittenAsDefaults) {
    const ordered_json info = ordered_json::parse(JsonForm::Write(SequinInfo{}));
    // Indexing a const object requires the key to exist, which holds because SequinInfo writes
    // json even when no design is set.
    EXPECT_EQ(JsonText::Write(info["json"]), JsonForm::Write(SequinJson{}));
    // An absent list is written as [] and an absent text as "", not as null, so the written form
    // does not show that the data was absent.
    EXPECT_EQ(JsonForm::Write(APIProfileSequin{}), R"({"status":0,"data":[]})");
    EXPECT_EQ(JsonForm::Write(APISpecificImage{}), R"({"status":0,"data":""})");
}

// Writing a record into an object that holds something already makes it that record's form,
// derived records included: stale keys neither stay nor move the record's keys.
TEST(RecordJson, WritingIntoAFilledObjectReplacesIt) {
    // to_json is called directly because the target object has to be filled beforehand. The set
    // covers a plain design, a design with an added key, an answer and a profile.
    const std::function<void(ordered_json&)> writers[] = {
        [](ordered_json& j) { to_json(j, SequinJson{}); },
        [](ordered_json& j) { to_json(j, SequinJsonOwnResponse{}); },
        [](ordered_json& j) { to_json(j, APIProfileSequin{}); },
        [](ordered_json& j) { to_json(j, Profile{}); },
    };
    for (const auto& write : writers) {
        ordered_json fresh;
        write(fresh);
        // The keys are chosen to collide: featured is also a design key, status is also an answer
        // key, and stale belongs to none of the records. A writer that merged would leave featured
        // in first place instead of last, and the text comparison would show it.
        ordered_json filled = ordered_json::parse(R"({"featured":1,"stale":true,"status":"x"})");
        write(filled);
        EXPECT_EQ(JsonText::Write(filled), JsonText::Write(fresh));
    }
}

TEST(RecordJson, CostElementWritesSixKeysAndReadsBackWithoutListeners) {
    CostElement e;
    e.identifier = "heart1";
    e.cost = 250;
    // Listeners are added so that the check below proves they leave no trace in the text. After
    // reading, both lists are empty, so code that loads a CostElement has to attach its listeners
    // again.
    e.OnUnlocked.push_back([](bool) {});
    e.OnCustomAction.push_back([](int, int) {});
    const std::string text = JsonForm::Write(e);
    EXPECT_EQ(text, R"({"identifier":"heart1","cost":250,"customAction":0,"bought":false,"unlocked":false,)"
                    R"("currentAction":0})");
    const auto back = JsonForm::Read<CostElement>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cost, 250);
    EXPECT_TRUE(back->OnUnlocked.empty());
    EXPECT_TRUE(back->OnCustomAction.empty());
}

// Missing keys keep the constructor's values.
TEST(RecordJson, MissingKeysKeepDefaults) {
    const auto design = JsonForm::Read<SequinJson>(R"({"ID":"x"})");
    ASSERT_TRUE(design);
    EXPECT_EQ(design->Type, "Shape");
    EXPECT_EQ(design->FrontColor, Color::Blue());
    EXPECT_EQ(design->BackColor, Color::Red());
    EXPECT_EQ(design->ID, "x");

    // An empty object is a valid record: reading succeeds and gives the same values as default
    // construction.
    const auto own = JsonForm::Read<SequinJsonOwnResponse>("{}");
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, SequinJsonOwnResponse{});

    // Defaults apply at both levels: coins keeps 100000000 although elements was given, and the
    // nested element is read from a single key.
    const auto profile = JsonForm::Read<Profile>(R"({"elements":[{"identifier":"a"}]})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->coins, 100000000);
    ASSERT_EQ(profile->elements.size(), 1u);
    EXPECT_EQ(profile->elements[0].identifier, "a");

    const auto rating = JsonForm::Read<Rating>(R"({"msg":"nice"})");
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->rating, 1);
    EXPECT_EQ(rating->rating_group, Rating{}.rating_group);
    // Without this check, the comparison above would also pass if the default group were empty,
    // and it would then say little about keeping defaults.
    EXPECT_FALSE(Rating{}.rating_group.empty());

    const auto answer = JsonForm::Read<APIProfileSequin>(R"({"status":200})");
    ASSERT_TRUE(answer);
    // A missing data key leaves the optional without a value, which differs from an empty list.
    EXPECT_FALSE(answer->data.has_value());
}

// Reading fills in a default design whether the json key is missing, null, a number or an empty
// object, so code that has read a SequinInfo can use the design without a null case.
TEST(RecordJson, NestedDesignIsAlwaysGiven) {
    for (const char* text : {R"({"identifier":"a"})", R"({"json":null})", R"({"json":7})", R"({"json":{}})"}) {
        const auto info = JsonForm::Read<SequinInfo>(text);
        ASSERT_TRUE(info) << text;
        ASSERT_TRUE(info->json.has_value()) << text;
        EXPECT_EQ(*info->json, SequinJson{}) << text;
    }
    // The guarantee comes from reading, not from construction: a record made in code starts
    // without a design.
    EXPECT_FALSE(SequinInfo{}.json.has_value());
}

// The default front colour is (0, 0, 1, 1). Reading starts from it and replaces r alone, giving
// (0.25, 0, 1, 1) rather than zeros for the missing parts.
TEST(RecordJson, PartialColourKeepsTheOtherComponents) {
    const auto design = JsonForm::Read<SequinJson>(R"({"FrontColor":{"r":0.25}})");
    ASSERT_TRUE(design);
    EXPECT_EQ(design->FrontColor, (Color{0.25f, 0.0f, 1.0f, 1.0f}));
}

// The unknown key comes first and holds nested data, so it must be passed over without disturbing
// the fields after it.
TEST(RecordJson, UnknownKeysAreIgnored) {
    const auto stats = JsonForm::Read<CategoryStats>(R"({"extra":{"deep":[1,2]},"identifier":"a","time_spent":3})");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->identifier, "a");
    EXPECT_EQ(stats->time_spent, 3);
}

struct WrongTypeCase {
    const char* name;
    const char* text;
    std::function<void(const SequinCategories&)> check;
};

class WrongTypes : public testing::TestWithParam<WrongTypeCase> {};

// A value of the wrong type does not fail the read: the record is still returned, and the field
// behaves as if its key were missing.
TEST_P(WrongTypes, UnreadableValuesKeepDefaults) {
    const auto category = JsonForm::Read<SequinCategories>(GetParam().text);
    ASSERT_TRUE(category);
    GetParam().check(*category);
}

// Text is not converted to a number nor a number to a bool, but an integer is accepted for a
// float. 1e300 fits a double yet exceeds the float maximum of about 3.4e38, so the default stays
// instead of infinity. In a list, entries that are not objects are dropped: of the four given, one
// remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTypes,
    testing::Values(
        WrongTypeCase{"NumberForText", R"({"name":12,"identifier":"ok"})",
                      [](const SequinCategories& c) {
                          EXPECT_EQ(c.name, "");
                          // The neighbouring field is still read, so one bad value costs just that
                          // field.
                          EXPECT_EQ(c.identifier, "ok");
                      }},
        WrongTypeCase{"TextForNumber", R"({"view_order":"3"})",
                      [](const SequinCategories& c) { EXPECT_EQ(c.view_order, 0.0f); }},
        WrongTypeCase{"IntegerForFloat", R"({"view_order":3})",
                      [](const SequinCategories& c) { EXPECT_EQ(c.view_order, 3.0f); }},
        WrongTypeCase{"FloatOutOfRange", R"({"view_order":1e300})",
                      [](const SequinCategories& c) { EXPECT_EQ(c.view_order, 0.0f); }},
        WrongTypeCase{"NumberForBool", R"({"active":1})", [](const SequinCategories& c) { EXPECT_FALSE(c.active); }},
        WrongTypeCase{"ObjectForList", R"({"slimes":{"name":"x"}})",
                      [](const SequinCategories& c) { EXPECT_TRUE(c.slimes.empty()); }},
        WrongTypeCase{"NonObjectEntriesSkipped", R"({"slimes":[1,"x",{"identifier":"a"},null]})",
                      [](const SequinCategories& c) {
                          ASSERT_EQ(c.slimes.size(), 1u);
                          EXPECT_EQ(c.slimes[0].identifier, "a");
                      }},
        WrongTypeCase{"TextForColour", R"({"color":"red"})",
                      [](const SequinCategories& c) { EXPECT_EQ(c.color, Color{}); }},
        WrongTypeCase{"TextInsideEntry", R"({"slimes":[{"use_count":"many","json":{"Type":5,"deafult":"yes"}}]})",
                      [](const SequinCategories& c) {
                          ASSERT_EQ(c.slimes.size(), 1u);
                          EXPECT_EQ(c.slimes[0].use_count, 0.0f);
                          // The dereference relies on reading always giving a nested design; here
                          // the design's own wrong-typed fields fall back to its defaults.
                          EXPECT_EQ(c.slimes[0].json->Type, "Shape");
                          EXPECT_FALSE(c.slimes[0].json->deafult);
                      }}),
    [](const testing::TestParamInfo<WrongTypeCase>& p) { return std::string(p.param.name); });

// The value is JSON source text that is pasted into the document, so the case with escaped quotes
// tests the string "7" and not the number.
struct IntCase {
    const char* value;
    int expected;
};

class IntValues : public testing::TestWithParam<IntCase> {};

TEST_P(IntValues, WholeNumbersInRangeOnly) {
    const auto stats = JsonForm::Read<CategoryStats>(std::string(R"({"used_count":)") + GetParam().value + "}");
    ASSERT_TRUE(stats);
    // CategoryStats starts with used_count at 0, so an expected 0 means that the value was
    // refused.
    EXPECT_EQ(stats->used_count, GetParam().expected);
}

// 7.0 is accepted because it is whole, while 7.5 is refused rather than cut to 7. 2147483647 is
// the largest 32-bit int; one more gives the default instead of wrapping round to a negative
// number.
INSTANTIATE_TEST_SUITE_P(Cases, IntValues,
                         testing::Values(IntCase{"7", 7}, IntCase{"-7", -7}, IntCase{"7.0", 7}, IntCase{"7.5", 0},
                                         IntCase{"2147483647", 2147483647}, IntCase{"2147483648", 0},
                                         IntCase{"-2147483649", 0}, IntCase{"1e30", 0}, IntCase{"true", 0},
                                         IntCase{"\"7\"", 0}));

// Some of these texts are valid JSON of another kind, such as null, a list or a number, and others
// do not parse at all. The caller gets an empty result in both cases, unlike {}, which gives a
// record of defaults.
TEST(RecordJson, TextThatIsNotAnObjectYieldsNoRecord) {
    for (const char* text : {"", "null", "[]", "42", "\"x\"", "{broken", "not json"})
        EXPECT_FALSE(JsonForm::Read<CategoryHolder>(text).has_value()) << text;
}

TEST(RecordJson, ReaderIgnoresWhatFollowsTheFirstValue) {
    const auto answer = JsonForm::Read<APIResponse>(std::string(R"({"status":200})") + "\x02\x02");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

TEST(ConvertTo, CopiesTheDesignAndDropsHowItWasOpened) {
    // Opened from a category, built in and featured, with a server id: none of that is kept.
    const SequinJsonOwnResponse own = OwnDesign();

    // Assigning to the base type copies the design fields and leaves _id behind. The three resets
    // below are then the whole remaining difference that ConvertTo must make.
    SequinJson expected = own;
    expected.category.clear();
    expected.deafult = false;
    expected.featured = false;
    EXPECT_EQ(own.ConvertTo(), expected);
    // The key list proves that the result is written as a plain design, without _id.
    EXPECT_EQ(KeysOf(JsonForm::Write(own.ConvertTo())), kDesignKeys);
}

TEST(GetData, PlainStatusAnswerGivesAnEmptyText) {
    const APIResponse plain;
    ASSERT_TRUE(std::holds_alternative<std::string>(plain.GetData()));
    EXPECT_EQ(std::get<std::string>(plain.GetData()), "");
    APISpecificImage image;
    // GetData does not hand out this text: the answer still gives an empty string, so a caller
    // that wants the image has to read the data field itself.
    image.data = "abc";
    ASSERT_TRUE(std::holds_alternative<std::string>(image.GetData()));
    EXPECT_EQ(std::get<std::string>(image.GetData()), "");
}

// The variant holds a pointer to the answer itself, not a copy, so it must not be used after the
// answer is gone.
TEST(GetData, ListAnswersGiveThemselves) {
    const APICategorizedSequin categorized;
    const APIFeaturedPutties featured;
    const APIProfileSequin profile;
    // The casts give the three different answer types one common pointer type, which the loop's
    // initializer list needs.
    for (const APIResponse* answer : {static_cast<const APIResponse*>(&categorized),
                                      static_cast<const APIResponse*>(&featured),
                                      static_cast<const APIResponse*>(&profile)}) {
        const ResponseData data = answer->GetData();
        ASSERT_TRUE(std::holds_alternative<const APIResponse*>(data));
        EXPECT_EQ(std::get<const APIResponse*>(data), answer);
    }
    // The base pointer still leads to the full object, so a caller can cast it back to the
    // concrete answer type to reach its list.
    EXPECT_NE(dynamic_cast<const APIProfileSequin*>(std::get<const APIResponse*>(profile.GetData())), nullptr);
}

TEST(APIResponse, ReadIntoTheDynamicTypeFillsItsData) {
    APIProfileSequin answer;
    // Both calls that take this reference must work by the object's real type. Going by the
    // declared type would read and write status alone and lose data.
    APIResponse& base = answer;
    ASSERT_TRUE(JsonForm::ReadInto(R"({"status":200,"data":[{"ID":"a","_id":"s"}]})", base));
    ASSERT_TRUE(answer.data.has_value());
    ASSERT_EQ(answer.data->size(), 1u);
    EXPECT_EQ((*answer.data)[0]._id, "s");
    EXPECT_EQ(JsonForm::Write(base), JsonForm::Write(answer));
}

// Round trips: every record with non-default values survives its JSON form, and writing it
// again gives the same text.
template <class T>
void ExpectRoundTrip(const T& record) {
    // The records passed in need values that differ from the defaults, because a field lost on the
    // way would otherwise come back as its default and go unnoticed.
    const std::string text = JsonForm::Write(record);
    const auto back = JsonForm::Read<T>(text);
    ASSERT_TRUE(back) << text;
    EXPECT_TRUE(*back == record) << text;
    // Writing a second time also catches a difference that the record's own comparison does not
    // look at.
    EXPECT_EQ(JsonForm::Write(*back), text);
}

TEST(RoundTrip, DesignRecords) {
    // The cast makes the template work on SequinJson, so the base form is tested without _id; the
    // next line tests the derived form. The temporary lives until the call has ended.
    ExpectRoundTrip(static_cast<const SequinJson&>(OwnDesign()));
    ExpectRoundTrip(OwnDesign());
    ExpectRoundTrip(CatalogueEntry("a"));
    ExpectRoundTrip(Category());
    CategoryHolder holder;
    holder.status = 200;
    // A filled category is followed by a default one, so the list has to keep its order and an
    // entry with empty fields must survive as well.
    holder.data = {Category(), SequinCategories{}};
    ExpectRoundTrip(holder);
}

TEST(RoundTrip, StatisticsRatingAndHeader) {
    ExpectRoundTrip(Statistics());
    ExpectRoundTrip(SentRating());
    ExpectRoundTrip(APIsHeader("device-42"));
}

TEST(RoundTrip, Answers) {
    APICategorizedSequin categorized;
    categorized.status = 200;
    categorized.data = std::vector<SequinCategories>{Category()};
    ExpectRoundTrip(categorized);
    APIFeaturedPutties featured;
    featured.status = 200;
    featured.data = std::vector<SequinInfo>{CatalogueEntry("a")};
    ExpectRoundTrip(featured);
    APIProfileSequin profile;
    // The status is left at 0 here, and the second design is all defaults, so the plain values are
    // covered next to the filled ones.
    profile.data = std::vector<SequinJsonOwnResponse>{OwnDesign(), SequinJsonOwnResponse{}};
    ExpectRoundTrip(profile);
    APISpecificImage image;
    image.status = 404;
    image.data = "base64";
    ExpectRoundTrip(image);
}

TEST(RoundTrip, ProfileWithCostRecords) {
    // This test does not use ExpectRoundTrip; it compares the written texts and then some fields
    // one by one.
    const Profile p = PlayerProfile();
    const std::string text = JsonForm::Write(p);
    const auto back = JsonForm::Read<Profile>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(JsonForm::Write(*back), text);
    // The fixed numbers guard against a field that both writes leave out, which the text
    // comparison alone would not reveal. They must match the values that PlayerProfile sets.
    EXPECT_EQ(back->coins, 42);
    ASSERT_EQ(back->elements.size(), 2u);
    EXPECT_EQ(back->elements[0].currentAction, 2);
    EXPECT_EQ(back->lastDayOpenedCoins, "12/21/2023");
}

TEST(RoundTrip, ColoursAreWrittenShort) {
    SequinJson design;
    design.FrontColor = {0.917f, 0.705f, 0.176f, 1.0f};
    const std::string text = JsonForm::Write(design);
    // Searching for the colour alone keeps this independent of the other fields. Components
    // written as widened doubles would show long tails such as 0.9169999957 and would not match.
    EXPECT_NE(text.find(R"("FrontColor":{"r":0.917,"g":0.705,"b":0.176,"a":1})"), std::string::npos) << text;
}

}  // namespace
