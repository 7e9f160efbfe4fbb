// The parsed catalogue: first match across categories, exact identifiers, fresh results for
// every caller and an empty catalogue for a text that does not parse.
#include "app/model/Catalogue.h"
#include "app/records/JsonForm.h"
#include "tests/support/CatalogueBuilders.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::CatalogueEntry;

namespace {


// Builds a two-category catalogue as JSON, parses it with Catalogue and checks lookups, entry
// order, caching and the fallback for bad text. The identifier "dup" sits in both categories under
// different names, which shows which entry a lookup returned. Parse hands back a pointer-like
// result, so tests can compare either the handle (same parse) or the value behind it (same
// content).
std::string CatalogueText() {
    CategoryHolder holder;
    SequinCategories first;
    first.identifier = "animals";
    first.slimes = {CatalogueEntry("cat", "Cat A"), CatalogueEntry("dup", "Dup in animals")};
    SequinCategories second;
    second.identifier = "trending";
    second.slimes = {CatalogueEntry("dup", "Dup in trending"), CatalogueEntry("", "No id"), CatalogueEntry("Heart", "Heart")};
    holder.data = {first, second};
    return JsonForm::Write(holder);
}

struct FindCase {
    const char* identifier;
    const char* name;  // nullptr: nothing found
};

class CatalogueFind : public testing::TestWithParam<FindCase> {};

TEST_P(CatalogueFind, FirstEntryInCategoryThenEntryOrder) {
    Catalogue catalogue;
    const auto parsed = catalogue.Parse(CatalogueText());
    // Find works on the catalogue it is given, so parsed is kept in a local for as long as found
    // is used.
    const SequinInfo* found = Catalogue::Find(*parsed, GetParam().identifier);
    if (!GetParam().name) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, GetParam().name);
    }
}

// dup resolves to the animals entry because that category comes first. heart and Cat differ from
// stored identifiers only in case and must find nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueFind,
                         testing::Values(FindCase{"cat", "Cat A"}, FindCase{"dup", "Dup in animals"},
                                         FindCase{"", "No id"}, FindCase{"Heart", "Heart"},
                                         FindCase{"heart", nullptr}, FindCase{"Cat", nullptr},
                                         FindCase{"missing", nullptr}));

TEST(Catalogue, KeepsTheOrderOfTheText) {
    Catalogue catalogue;
    const auto parsed = catalogue.Parse(CatalogueText());
    ASSERT_EQ(parsed->data.size(), 2u);
    EXPECT_EQ(parsed->data[0].identifier, "animals");
    EXPECT_EQ(parsed->data[1].slimes[2].identifier, "Heart");
}

TEST(Catalogue, SameTextIsParsedOnceAndAChangedTextAgain) {
    Catalogue catalogue;
    const std::string text = CatalogueText();
    const auto a = catalogue.Parse(text);
    EXPECT_EQ(catalogue.Parse(text), a);
    const auto b = catalogue.Parse(R"({"status":1,"data":[]})");
    // a is still alive here, so b cannot reuse its address and the inequality proves a new parse.
    EXPECT_NE(b, a);
    EXPECT_EQ(b->status, 1);
    // Compared by value: after another text was parsed in between, equal content is required, not
    // the same object.
    EXPECT_EQ(*catalogue.Parse(text), *a);
}

TEST(Catalogue, UncachedGivesEqualCatalogues) {
    Catalogue cached;
    Catalogue uncached(false);
    const std::string text = CatalogueText();
    EXPECT_EQ(*uncached.Parse(text), *cached.Parse(text));
    // Both results live until the end of the full expression, so two separate parses cannot share
    // an address.
    EXPECT_NE(uncached.Parse(text), uncached.Parse(text));
}

class CatalogueBadText : public testing::TestWithParam<std::string> {};

TEST_P(CatalogueBadText, GivesAnEmptyCatalogueWithAWarning) {
    testing_support::LogCapture log;
    Catalogue catalogue;
    const auto parsed = catalogue.Parse(GetParam());
    EXPECT_EQ(*parsed, CategoryHolder{});
    EXPECT_TRUE(log.Contains("warning: Catalogue: the catalogue text does not parse"));
}

// The third text is cut off inside the data array; the last two are valid JSON but not an object,
// which counts as a failed parse too.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueBadText,
                         testing::Values("", "not json", R"({"status":0,"data":[)", "[1,2,3]", "null"));

}  // namespace
