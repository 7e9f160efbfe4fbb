// Input the server cannot read gets HTTP 400 and changes nothing.
#include "DeviceClient.h"
#include "ServerHarness.h"

#include "app/records/JsonForm.h"
#include "app/records/PayloadCodec.h"
#include "app/records/TamblinAES.h"
#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* kPhone = "phone-0001-abcd";
constexpr const char* kOtherDevice = "other-0002-wxyz";

enum class Body { Form, Raw };

struct BadCase {
    const char* name;
    const char* path;
    Body kind;
    // The "deviceid" header and the body (the form field "data" for form endpoints) as sent.
    std::function<std::string(const DeviceClient&)> header;
    std::function<std::string(const DeviceClient&)> body;
};

std::string GoodHeader(const DeviceClient& d) { return d.Header(); }

std::string HeaderOf(const std::string& plain, const std::string& key = std::string(TamblinAES::DefaultHeaderKey())) {
    return TamblinAES::AesEncrypt(plain, key).value_or("");
}

std::function<std::string(const DeviceClient&)> Sealed(std::string plain) {
    return [plain](const DeviceClient& d) { return d.Seal(plain); };
}

std::function<std::string(const DeviceClient&)> Exactly(std::string text) {
    return [text](const DeviceClient&) { return text; };
}

std::string DesignWith(const char* key, nlohmann::ordered_json value) {
    nlohmann::ordered_json design = nlohmann::ordered_json::parse(R"({"ID":"9--bad","Name":"bad"})");
    design[key] = std::move(value);
    return design.dump();
}

const std::string kGoodDesign = R"({"ID":"9--bad","Name":"bad"})";
const std::string kGoodName = R"({"device_name":"Phone"})";

std::vector<BadCase> Cases() {
    const auto submit = "api/v1/sequins/submit_own";
    const auto stats = "api/v1/stats";
    const auto feed = "api/v1/feed/submit";
    return {
        {"HeaderNotBase64", submit, Body::Raw, Exactly("!!not*base64!!"), Sealed(kGoodDesign)},
        {"HeaderMissing", submit, Body::Raw, Exactly(""), Sealed(kGoodDesign)},
        {"HeaderUnderAnotherKey", submit, Body::Raw,
         [](const DeviceClient&) { return HeaderOf(R"({"device_id":"phone-0001-abcd"})", "0123456789abcdef"); },
         Sealed(kGoodDesign)},
        {"HeaderWithoutDeviceId", submit, Body::Raw, [](const DeviceClient&) { return HeaderOf(R"({"id":"x"})"); },
         Sealed(kGoodDesign)},
        {"HeaderDeviceIdTooShort", submit, Body::Raw,
         [](const DeviceClient&) { return HeaderOf(R"({"device_id":"abc"})"); }, Sealed(kGoodDesign)},
        {"BodyNotBase64", submit, Body::Raw, GoodHeader, Exactly("{\"ID\":\"9--bad\"}")},
        {"BodyEmpty", submit, Body::Raw, GoodHeader, Exactly("")},
        {"BodyUnderAnotherDevicesKey", submit, Body::Raw, GoodHeader,
         [](const DeviceClient&) { return PayloadCodec::EncryptBody(kGoodDesign, kOtherDevice).value_or(""); }},
        {"BodyRandomBlocks", submit, Body::Raw, GoodHeader,
         Exactly(TamblinAES::Base64Encode(std::string(32, '\x5a')))},
        {"DesignNotJson", submit, Body::Raw, GoodHeader, Sealed("not json")},
        {"DesignWithTrailingText", submit, Body::Raw, GoodHeader, Sealed(kGoodDesign + " trailing")},
        {"DesignAsArray", submit, Body::Raw, GoodHeader, Sealed("[" + kGoodDesign + "]")},
        {"DesignWithoutId", submit, Body::Raw, GoodHeader, Sealed(R"({"Name":"no id"})")},
        {"DesignWithEmptyId", submit, Body::Raw, GoodHeader, Sealed(DesignWith("ID", ""))},
        {"DesignIdNotText", submit, Body::Raw, GoodHeader, Sealed(DesignWith("ID", 12))},
        {"DesignColourAsText", submit, Body::Raw, GoodHeader, Sealed(DesignWith("FrontColor", "blue"))},
        {"DesignColourPartNotNumber", submit, Body::Raw, GoodHeader,
         Sealed(DesignWith("BackColor", {{"r", "1"}, {"g", 0}, {"b", 0}, {"a", 1}}))},
        {"DesignFlagAsNumber", submit, Body::Raw, GoodHeader, Sealed(DesignWith("Locked", 1))},
        {"DeleteIdNotText", "api/v1/sequins/delete_own", Body::Raw, GoodHeader, Sealed(R"({"ID":0})")},
        {"DeleteWithoutId", "api/v1/sequins/delete_own", Body::Raw, GoodHeader, Sealed(R"({"id":"0--keep"})")},
        {"StatsNotArray", stats, Body::Raw, GoodHeader, Sealed(R"({"holder":[]})")},
        {"StatsNegativeCount", stats, Body::Raw, GoodHeader,
         Sealed(R"([{"identifier":"a","used_count":-1,"time_spent":3}])")},
        {"StatsCountNotDigits", stats, Body::Raw, GoodHeader,
         Sealed(R"([{"identifier":"a","used_count":"one","time_spent":3}])")},
        {"StatsFractionalSeconds", stats, Body::Raw, GoodHeader,
         Sealed(R"([{"identifier":"a","used_count":1,"time_spent":1.5}])")},
        {"StatsHugeSeconds", stats, Body::Raw, GoodHeader,
         Sealed(R"([{"identifier":"a","used_count":1,"time_spent":99999999999}])")},
        {"StatsWithoutIdentifier", stats, Body::Raw, GoodHeader, Sealed(R"([{"used_count":1,"time_spent":3}])")},
        // A good entry before a bad one: the whole body is refused, the good one not counted.
        {"StatsOneBadEntry", stats, Body::Raw, GoodHeader,
         Sealed(R"([{"identifier":"a","used_count":1,"time_spent":3},{"identifier":7}])")},
        // An identifier with "]" cuts the app's array text short.
        {"StatsCutShort", "api/v1/stats/featured", Body::Raw, GoodHeader,
         Sealed(R"([{"identifier": "odd])")},
        {"RatingZeroStars", feed, Body::Raw, GoodHeader, Sealed(R"({"rating":0,"msg":"","rating_group":"2.0"})")},
        {"RatingSixStars", feed, Body::Raw, GoodHeader, Sealed(R"({"rating":6,"msg":"","rating_group":"2.0"})")},
        {"RatingStarsAsText", feed, Body::Raw, GoodHeader, Sealed(R"({"rating":"3","msg":""})")},
        {"RatingCommentNotText", feed, Body::Raw, GoodHeader, Sealed(R"({"rating":3,"msg":["x"]})")},
        {"FeaturedWithoutVersion", "api/v1/sequins/featured", Body::Raw, GoodHeader, Sealed(R"({"version":"2"})")},
        {"ImageWithoutId", "api/v1/sequins/image_own", Body::Raw, GoodHeader, Sealed(R"({})")},
        {"OwnFormNotJson", "api/v1/sequins/own", Body::Form, GoodHeader, Sealed("device_name=x")},
        {"OwnFormEmpty", "api/v1/sequins/own", Body::Form, GoodHeader, Exactly("")},
        {"RegisterNameNotText", "api/v1/devices/init", Body::Form, GoodHeader, Sealed(R"({"device_name":5})")},
        {"RegisterRawInsteadOfForm", "api/v1/devices/init", Body::Raw, GoodHeader, Sealed(kGoodName)},
    };
}

class ServerBadInput : public ::testing::TestWithParam<BadCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(phone.Register("Phone").status(), 200);
        SequinJson kept;
        kept.ID = "0--keep";
        ASSERT_EQ(phone.Submit(kept).status(), 200);
    }

    ServerHarness server;
    DeviceClient phone{server.port(), kPhone};
};

TEST_P(ServerBadInput, IsRefusedWith400AndChangesNothing) {
    const BadCase& c = GetParam();
    const auto before = phone.Own();
    ASSERT_TRUE(before);
    const std::string header = c.header(phone);
    const std::string body = c.body(phone);
    const Reply reply = c.kind == Body::Form ? phone.FormText(c.path, header, body)
                                             : phone.RawText(c.path, header, body);
    EXPECT_EQ(reply.http, 400);

    EXPECT_EQ(phone.Own(), before);
    EXPECT_TRUE(server.store().PlayTotals().value().empty());
    EXPECT_TRUE(server.store().Ratings().value().empty());
    EXPECT_EQ(server.store().FindDevice(kPhone).row.name, "Phone");
}

INSTANTIATE_TEST_SUITE_P(Table, ServerBadInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

TEST(ServerBodyLimit, ABodyOverTheLimitIsRefusedWith413AndTheServerStaysUp) {
    ServerHarness server([](ServerConfig& c) { c.limits.bodyBytes = 64 * 1024; });
    DeviceClient phone(server.port(), kPhone);
    ASSERT_EQ(phone.Register().status(), 200);
    SequinJson big;
    big.ID = "0--big";
    big.Name = std::string(80 * 1024, 'n');
    EXPECT_EQ(phone.Submit(big).http, 413);
    const auto own = DeviceClient(server.port(), kPhone).Own();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->empty());

    big.Name = std::string(40 * 1024, 'n');
    const Reply fits = DeviceClient(server.port(), kPhone).Submit(big);
    EXPECT_EQ(fits.status(), 200) << fits.http << " " << fits.body;
}

TEST(ServerBadInputRegistration, AFailedRegistrationRegistersNothing) {
    ServerHarness server;
    DeviceClient phone(server.port(), kPhone);
    EXPECT_EQ(phone.Form("api/v1/devices/init", R"({"device_name":null})").http, 400);
    EXPECT_EQ(server.store().FindDevice(kPhone).outcome, DeviceLookup::Outcome::Unknown);
}

}  // namespace
