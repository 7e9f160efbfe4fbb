// A rating sent through the runtime model as the rating dialog sends it, against a scriptable
// server on 127.0.0.1: one attempt whatever the answer, nothing from an unregistered device,
// the comment sent as typed, and the outcome its caller is told; the success trace only for an
// answer the server accepted.
#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/net/CallOutcome.h"
#include "engine/core/Log.h"
#include "tests/app/net/LoopbackRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using net_tests::Sealed;
using net_tests::UnsealBody;
using Reply = testing_support::ScriptableServer::Reply;

constexpr const char* kFeed = "/api/v1/feed/submit";
constexpr const char* kInit = "/api/v1/devices/init";

// Lives in a function-local static so that the log sink, a lambda without captures, can reach it.
// It outlasts each test, which is why SetUp and each case below empty it before looking for a
// trace.
std::vector<std::string>& Traces() {
    static std::vector<std::string> lines;
    return lines;
}

class RatingPostingTest : public ::testing::Test {
protected:
    // Builds the root with its model as a child, then wires the two with UseModel before anything
    // is sent. A non-zero "Init" preference makes the device count as registered; without it each
    // post would end as Skipped.
    void SetUp() override {
        engine::GameObject& root = run.world().CreateObject("SequinApp");
        app = &root.AddComponent<SequinApp>();
        rmodel = &run.world().CreateObject("Model", &root).AddComponent<RModel>(run.tw.services());
        app->UseModel(*rmodel);
        run.prefs().SetInt("Init", 1);
        Traces().clear();
        engine::Log::SetDebugEnabled(true);
        engine::Log::SetSink([](std::string_view, std::string_view message) { Traces().emplace_back(message); });
    }
    void TearDown() override {
        // The sink is process-wide, so it is taken out again; otherwise tests that run later would
        // go on filling Traces().
        engine::Log::SetSink(nullptr);
        engine::Log::SetDebugEnabled(false);
    }

    // Sends and runs until the routine has ended; how it ended, none when nothing was reported.
    std::optional<CallOutcome> Post(int stars, const std::string& comment) {
        std::optional<CallOutcome> outcome;
        // The callback writes to a local by reference, so the routine has to reach its end inside
        // this method, before the local goes away. An outcome that stays empty means that the
        // routine ended without calling back.
        rmodel->StartRoutine(rmodel->Posting(stars, comment, [&outcome](CallOutcome o) { outcome = o; }));
        EXPECT_TRUE(run.RunCalls());
        return outcome;
    }
    bool LoggedSuccess() const {
        for (const std::string& line : Traces())
            if (line.find("on_rate_us_form_success") != std::string::npos) return true;
        return false;
    }

    net_tests::LoopbackRun run;
    SequinApp* app = nullptr;
    RModel* rmodel = nullptr;
};

TEST_F(RatingPostingTest, EveryAnswerEndsTheOneAttemptAndIsReportedAsItWas) {
    // Both levels of an answer count. HTTP 400 gives Rejected and 502 gives TransportError, while
    // under HTTP 200 the status inside the sealed body decides: 401 there is a refusal and ends as
    // Exhausted although only one attempt was made.
    const struct {
        const char* name;
        Reply reply;
        CallOutcome outcome;
    } cases[] = {
        {"accepted", {200, Sealed(R"({"status":200})")}, CallOutcome::Answered},
        {"refused in the answer", {200, Sealed(R"({"status":401})")}, CallOutcome::Exhausted},
        {"bad request", {400, Sealed(R"({"status":400})")}, CallOutcome::Rejected},
        {"server error", {502, ""}, CallOutcome::TransportError},
        {"not sealed", {200, "garbage"}, CallOutcome::Unreadable},
        {"not an answer", {200, Sealed("[1, 2]")}, CallOutcome::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Traces().clear();
        run.server.SetDefault(c.reply);
        // The server counts over the whole test, so each case looks at the difference: the third
        // case starts at 2 and has to end at 3.
        const std::size_t before = run.server.CountFor(kFeed);
        EXPECT_EQ(Post(4, "nice"), c.outcome);
        EXPECT_EQ(run.server.CountFor(kFeed) - before, 1u) << "one attempt, no retry";
        EXPECT_EQ(LoggedSuccess(), c.outcome == CallOutcome::Answered);
    }
    EXPECT_EQ(run.server.CountFor(kInit), 0u) << "a refusal does not register the device";
}

TEST_F(RatingPostingTest, TheCommentIsSentAsTypedWithTheStarsAndTheVersion) {
    run.server.SetDefault({200, Sealed(R"({"status":200})")});
    // Holds two-byte UTF-8 letters, quotes, a backslash and a brace followed by a rating field.
    // Put into the body without escaping, it would break the JSON or add a second rating of 5
    // beside the real 3.
    const std::string comment = "Tr\xC3\xA8s \"bien\" \\ \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 } ,\"rating\":5";
    ASSERT_EQ(Post(3, comment), CallOutcome::Answered);
    const auto requests = run.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // A body that cannot be unsealed becomes JSON null, so the comparison below fails with a
    // readable message instead of the parser throwing.
    const auto body = nlohmann::json::parse(UnsealBody(requests[0].body).value_or("null"));
    // Compares the whole object, so an extra field fails the test as surely as a missing one.
    EXPECT_EQ(body, (nlohmann::json{{"rating", 3}, {"msg", comment}, {"rating_group", run.apis.config().appVersion}}));
}

TEST_F(RatingPostingTest, AnUnregisteredDeviceSendsNothing) {
    // A missing key and a stored 0 both have to close the gate, so each is tried.
    run.prefs().DeleteKey("Init");
    EXPECT_EQ(Post(2, "meh"), CallOutcome::Skipped);
    run.prefs().SetInt("Init", 0);
    EXPECT_EQ(Post(2, "meh"), CallOutcome::Skipped);
    EXPECT_TRUE(run.server.requests().empty());
    EXPECT_FALSE(LoggedSuccess());
}

// The driver's four-second limit does not apply: a slow answer still counts.
TEST_F(RatingPostingTest, ASlowAnswerIsWaitedForBeyondTheDriversTimeLimit) {
    run.server.SetDefault({200, Sealed(R"({"status":200})"), true});
    std::optional<CallOutcome> outcome;
    rmodel->StartRoutine(rmodel->Posting(5, "", [&outcome](CallOutcome o) { outcome = o; }));
    // Brings the request to the server before the clock moves; the held answer is then the one
    // transfer still open.
    run.Settle();
    ASSERT_EQ(run.server.heldCount(), 1u);
    // Six seconds of frame time pass with the answer held, well past the driver's four, so a post
    // bound by that limit would have reported an outcome by now.
    run.tw.StepSeconds(6);
    EXPECT_FALSE(outcome) << "still waiting";
    run.Release();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(outcome, CallOutcome::Answered);
}

TEST_F(RatingPostingTest, PostRatingSendsFromTheModelOnItsOwn) {
    run.server.SetDefault({200, Sealed(R"({"status":200})")});
    // No callback can be given here and no routine is started by the test, so the request count
    // and the success trace are the evidence that the call ran.
    rmodel->PostRating(1, "");
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(run.server.CountFor(kFeed), 1u);
    EXPECT_TRUE(LoggedSuccess());
}

}  // namespace
