// Texts that an earlier build wrote, kept letter for letter in fixtures/earlier-forms.txt: the
// own designs, statistics and profile stored on devices, the catalogue, the server's answers and
// sealed requests. Each must read into the same record and be written back to the same text.
#include "app/records/APIFeaturedPutties.h"
#include "app/records/APIProfileSequin.h"
#include "app/records/APISpecificImage.h"
#include "app/records/APIsHeader.h"
#include "app/records/JsonForm.h"
#include "app/records/PayloadCodec.h"
#include "app/records/TamblinAES.h"
#include "tests/app/records/RecordSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace record_samples;

constexpr const char* kDevice = "phone-0001";

// Parses the fixture file once, at the first call, and hands out the same map from then on. A file
// that cannot be opened yields no lines and so an empty map, which shows up later as missing
// names.
const std::map<std::string, std::string>& EarlierForms() {
    static const std::map<std::string, std::string> forms = [] {
        std::map<std::string, std::string> named;
        std::ifstream file(SEQUINS_RECORD_FIXTURES);
        std::string line;
        while (std::getline(file, line)) {
            // Only the first space divides name from text, so a line "stats {a b}" gives the name
            // "stats" and the text "{a b}", with its inner space kept.
            const auto space = line.find(' ');
            if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
            // emplace leaves an existing key alone, so of two lines with the same name the first
            // counts.
            named.emplace(line.substr(0, space), line.substr(space + 1));
        }
        return named;
    }();
    return forms;
}

// An unknown name gives an empty string instead of an error; the parameterised test below turns
// that into a failure that names the fixture line.
std::string EarlierForm(const std::string& name) {
    const auto found = EarlierForms().find(name);
    return found == EarlierForms().end() ? std::string() : found->second;
}

// Uses the record's own equality; Profile gets a specialisation below, which has to stand before
// ReadsAs is first used with a Profile.
template <class Record>
bool Same(const Record& a, const Record& b) {
    return a == b;
}

// The stored fields only; the listener lists are no part of the form.
bool SameCost(const CostElement& a, const CostElement& b) {
    return a.identifier == b.identifier && a.cost == b.cost && a.customAction == b.customAction &&
           a.bought == b.bought && a.unlocked == b.unlocked && a.currentAction == b.currentAction;
}

template <>
bool Same(const Profile& a, const Profile& b) {
    // The form of std::equal with both end iterators also compares the lengths, so a profile with
    // a lost or extra cost record is unequal.
    return a.coins == b.coins && a.lastDayOpenedSequin == b.lastDayOpenedSequin &&
           a.lastDayOpenedCoins == b.lastDayOpenedCoins &&
           std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), b.elements.end(), SameCost);
}

// Makes the check for one record type. The expected record is captured by value, because the
// returned function runs long after the argument has gone. Three things must hold: the text reads
// into an equal record, that record writes the same text, and the sample itself writes it too. The
// ASSERT leaves only the lambda, which is enough to keep an empty result from being dereferenced.
template <class Record>
std::function<void(const std::string&)> ReadsAs(Record expected) {
    return [expected](const std::string& text) {
        const auto read = JsonForm::Read<Record>(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_TRUE(Same(*read, expected)) << text;
        EXPECT_EQ(JsonForm::Write(*read), text);
        EXPECT_EQ(JsonForm::Write(expected), text);
    };
}

// The second, untouched record pins how default values are written, next to a filled one.
APIProfileSequin StoredOwnDesigns() {
    APIProfileSequin stored;
    stored.data = std::vector<SequinJsonOwnResponse>{OwnDesign(), SequinJsonOwnResponse{}};
    return stored;
}

CategoryHolder Catalogue() {
    CategoryHolder holder;
    holder.status = 200;
    holder.data = {Category(), SequinCategories{}};
    return holder;
}

APIFeaturedPutties FeaturedAnswer() {
    APIFeaturedPutties answer;
    answer.status = 200;
    answer.data = std::vector<SequinInfo>{CatalogueEntry("a")};
    return answer;
}

APISpecificImage ImageAnswer() {
    APISpecificImage answer;
    answer.status = 404;
    answer.data = "aGVsbG8=";
    return answer;
}

// The name serves twice: as the key of the fixture line and as the suffix of the test name, so it
// must be unique and made of characters that GoogleTest accepts there.
struct StoredCase {
    const char* name;
    std::function<void(const std::string&)> check;
};

class EarlierBuild : public testing::TestWithParam<StoredCase> {};

TEST_P(EarlierBuild, FormReadsTheSameAndWritesBackUnchanged) {
    const std::string text = EarlierForm(GetParam().name);
    // Stops before the check, so that a missing fixture is reported as such and not as a parsing
    // failure.
    ASSERT_FALSE(text.empty()) << "no fixture line named " << GetParam().name;
    GetParam().check(text);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EarlierBuild,
    testing::Values(StoredCase{"own", ReadsAs(StoredOwnDesigns())}, StoredCase{"stats", ReadsAs(Statistics())},
                    StoredCase{"profile", ReadsAs(PlayerProfile())}, StoredCase{"catalogue", ReadsAs(Catalogue())},
                    StoredCase{"entry", ReadsAs(CatalogueEntry("a"))}, StoredCase{"rating", ReadsAs(SentRating())},
                    StoredCase{"featured", ReadsAs(FeaturedAnswer())}, StoredCase{"image", ReadsAs(ImageAnswer())},
                    StoredCase{"header", ReadsAs(APIsHeader(kDevice))}),
    [](const testing::TestParamInfo<StoredCase>& p) { return std::string(p.param.name); });

// The cipher is deterministic: the same texts must come out again and open to the same records.
TEST(EarlierBuild, SealedDeviceHeaderNamesTheSameDevice) {
    const std::string sealed = EarlierForm("sealedheader");
    const PayloadCodec codec{std::string(TamblinAES::DefaultHeaderKey())};
    // Both directions are needed: reading proves that old headers still open, and sealing again
    // proves that the key and the output format have not moved.
    EXPECT_EQ(codec.ReadDeviceId(sealed), kDevice);
    EXPECT_EQ(codec.EncryptHeader(kDevice), sealed);
}

TEST(EarlierBuild, SealedBodyOpensToTheSameRecord) {
    const std::string sealed = EarlierForm("sealedrating");
    const auto plain = PayloadCodec::DecryptBody(sealed, kDevice);
    ASSERT_TRUE(plain.has_value());
    // The match is exact, so no cipher filler may be left at the end of the opened body.
    EXPECT_EQ(*plain, EarlierForm("rating"));
    const auto rating = JsonForm::Read<Rating>(*plain);
    ASSERT_TRUE(rating.has_value());
    EXPECT_EQ(*rating, SentRating());
    EXPECT_EQ(PayloadCodec::EncryptBody(JsonForm::Write(*rating), kDevice), sealed);
    // A body sealed for one device must give no value under another device's identifier, rather
    // than garbled text.
    EXPECT_FALSE(PayloadCodec::DecryptBody(sealed, "phone-0002").has_value());
}

}  // namespace
