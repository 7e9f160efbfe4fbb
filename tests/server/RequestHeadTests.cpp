// Where a request's head ends and how long its body is, as the connection layer reads them
// before the HTTP library sees the request.
#include "server/net/RequestHead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using State = RequestHead::State;

struct HeadCase {
    const char* name;
    std::string bytes;
    State state;
    std::size_t headLength;
    std::size_t contentLength;
    bool expectsContinue;
};

const std::string kLine = "POST /api/v1/stats HTTP/1.1\r\nHost: x\r\n";

std::vector<HeadCase> Cases() {
    return {
        {"NoBlankLineYet", kLine + "Content-Length: 3\r\n", State::Incomplete, 0, 0, false},
        {"NoBody", "GET /health HTTP/1.1\r\n\r\n", State::Complete, 24, 0, false},
        {"WithLength", kLine + "Content-Length: 12\r\n\r\nbody", State::Complete, kLine.size() + 22, 12, false},
        {"NameInAnyCase", kLine + "content-LENGTH:7\r\n\r\n", State::Complete, kLine.size() + 20, 7, false},
        {"SameLengthTwice", kLine + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n", State::Complete,
         kLine.size() + 40, 5, false},
        {"LengthsThatDisagree", kLine + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", State::Malformed, 0, 0,
         false},
        {"LengthNotANumber", kLine + "Content-Length: 5x\r\n\r\n", State::Malformed, 0, 0, false},
        {"NegativeLength", kLine + "Content-Length: -1\r\n\r\n", State::Malformed, 0, 0, false},
        {"LengthBeyondAnyNumber", kLine + "Content-Length: 99999999999999999999999\r\n\r\n", State::Malformed, 0, 0,
         false},
        {"ChunkedBody", kLine + "Transfer-Encoding: chunked\r\n\r\n", State::LengthRequired, 0, 0, false},
        {"ExpectContinue", kLine + "Expect: 100-Continue\r\nContent-Length: 4\r\n\r\n", State::Complete,
         kLine.size() + 43, 4, true},
        {"OtherExpectation", kLine + "Expect: something\r\n\r\n", State::Complete, kLine.size() + 21, 0, false},
    };
}

class RequestHeadScan : public ::testing::TestWithParam<HeadCase> {};

TEST_P(RequestHeadScan, FindsTheEndOfTheHeadAndTheBodyLength) {
    const HeadCase& c = GetParam();
    const RequestHead head = RequestHead::Scan(c.bytes);
    ASSERT_EQ(head.state, c.state);
    if (c.state != State::Complete) return;
    EXPECT_EQ(head.headLength, c.headLength);
    EXPECT_EQ(head.contentLength, c.contentLength);
    EXPECT_EQ(head.expectsContinue, c.expectsContinue);
}

INSTANTIATE_TEST_SUITE_P(Table, RequestHeadScan, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HeadCase>& param) { return std::string(param.param.name); });

TEST(RequestHead, AHeadArrivingByteByByteEndsWhereItWouldWhole) {
    const std::string whole = kLine + "Content-Length: 2\r\n\r\nok";
    std::string arrived;
    std::size_t from = 0;
    RequestHead head;
    for (char c : whole) {
        arrived += c;
        head = RequestHead::Scan(arrived, from);
        if (head.state != State::Incomplete) break;
        from = RequestHead::ResumePoint(arrived);
    }
    ASSERT_EQ(head.state, State::Complete);
    EXPECT_EQ(head.headLength, whole.size() - 2);
    EXPECT_EQ(arrived.size(), whole.size() - 2);
}

TEST(RequestHead, TheExpectLineIsTheWholeLine) {
    const std::string bytes = kLine + "Expect: 100-continue\r\nContent-Length: 1\r\n\r\n";
    const RequestHead head = RequestHead::Scan(bytes);
    ASSERT_TRUE(head.expectsContinue);
    EXPECT_EQ(bytes.substr(head.expectOffset, head.expectLength), "Expect: 100-continue\r\n");
}

}  // namespace
