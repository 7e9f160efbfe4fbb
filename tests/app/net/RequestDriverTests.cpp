// The request driver against a scriptable server on 127.0.0.1: the registration gate, the time
// limit in frame time, refusals and the one registration per run, bad answers.
#include "app/net/RequestDriver.h"

#include "app/records/APIFeaturedPutties.h"
#include "engine/core/Component.h"
#include "tests/app/net/LoopbackRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using net_tests::Sealed;
using Reply = testing_support::ScriptableServer::Reply;

constexpr const char* kFeatured = "/api/v1/sequins/featured";
constexpr const char* kInit = "/api/v1/devices/init";
const std::string kOk = R"({"status":200})";
const std::string kRefused = R"({"status":401})";

// An empty component that owns the driver. Its object places the driver in a world, and that
// world's frames and preferences are the ones the driver uses.
struct Host : engine::Component {};

// "api/v1/…" of a request's URL, whatever server it went to.
std::string PathOf(const std::string& url) {
    // Cuts before "api/", so the result has no leading slash: "/api/v1/devices/init" on some
    // server becomes "api/v1/devices/init". OutcomesOf puts the slash back before comparing with
    // the path constants. A URL without "api/" is returned whole.
    const auto at = url.find("api/");
    return at == std::string::npos ? url : url.substr(at);
}

class RequestDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &run.world().CreateObject("Root").AddComponent<Host>();
        // The driver keeps hold of the fixture's tryInitDevice flag and raises it when a refusal
        // starts a registration. The callback stands in for the app: it stores "Init" once a
        // registration is accepted, which opens the gate for later calls.
        driver = std::make_unique<RequestDriver>(*host, run.apis, tryInitDevice,
                                                 [this](const ResponseData&, const ExtraData&) {
                                                     run.prefs().SetInt("Init", 1);
                                                     ++registrations;
                                                 });
        // Notes each end the driver reports, in order. A call that is refused and sent again adds
        // several entries, so tests can check the whole sequence and not only the last outcome.
        driver->SetObserver([this](const APIRequest& request, int count, CallOutcome outcome) {
            ends.push_back({PathOf(request.url), count, outcome});
        });
        run.server.SetDefault({200, Sealed(kOk)});
    }

    // Opens the gate for tests that are not about registration. It has to run before the call
    // starts, or the call is skipped and no request is sent.
    void Registered() { run.prefs().SetInt("Init", 1); }

    // A featured call whose handler counts its runs and keeps what it was given.
    engine::RoutineHandle CallFeatured(ExtraData extra = {}) { return CallFeatured(run.apis, std::move(extra)); }
    engine::RoutineHandle CallFeatured(const APIs& apis, ExtraData extra = {}) {
        return driver->Start(apis.GetFeaturedItems(), [this](const ResponseData& data, const ExtraData& p_data) {
            ++handled;
            lastExtra = p_data;
            // The data handed over is a variant, and the featured answer is reached through a
            // pointer to its base. A copy is kept, so the test can look at it after the handler
            // has returned. Any other content leaves lastFeatured as it was while the run is still
            // counted.
            if (auto* const* answer = std::get_if<const APIResponse*>(&data))
                if (auto* featured = dynamic_cast<const APIFeaturedPutties*>(*answer)) lastFeatured = *featured;
        }, &ResponseOf<APIFeaturedPutties>, std::move(extra));
    }

    // Gives the outcomes for one path, in the order reported. A registration started by a refusal
    // is reported too, under its own path, and is left out here.
    std::vector<CallOutcome> OutcomesOf(const std::string& path) const {
        std::vector<CallOutcome> out;
        for (const auto& e : ends)
            if ("/" + e.path == path) out.push_back(e.outcome);
        return out;
    }

    struct End {
        std::string path;
        int count;
        CallOutcome outcome;
    };

    net_tests::LoopbackRun run;
    Host* host = nullptr;
    bool tryInitDevice = false;
    // Declared after the run and the flag it refers to, so it is destroyed before either of them.
    std::unique_ptr<RequestDriver> driver;
    int registrations = 0;
    int handled = 0;
    ExtraData lastExtra;
    APIFeaturedPutties lastFeatured;
    std::vector<End> ends;
};

TEST_F(RequestDriverTest, GateDropsCallsBeforeRegistrationButNotTheRegistration) {
    CallFeatured();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 0);
    // Dropping a call is still reported: the observer hears Skipped, although the handler did not
    // run and nothing was sent.
    EXPECT_EQ(OutcomesOf(kFeatured), std::vector{CallOutcome::Skipped});
    EXPECT_EQ(run.server.requests().size(), 0u);

    int initHandled = 0;
    // "Init" is still not stored at this point. The registration has to pass the gate anyway,
    // since no device could otherwise register for the first time.
    driver->Start(run.apis.InitDevice(), [&initHandled](const ResponseData&, const ExtraData&) { ++initHandled; },
                  &ResponseOf<APIResponse>);
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(initHandled, 1);
    EXPECT_EQ(run.server.CountFor(kInit), 1u);
}

// The gate reads the preferences of the world the driver's owner lives in: a registration
// stored in another world opens nothing here, and this world's gate does not hold the other.
TEST_F(RequestDriverTest, GateReadsTheOwnersWorldPreferences) {
    testing_support::TestWorld other;
    auto& otherHost = other.world().CreateObject("Root").AddComponent<Host>();
    // The second driver gets its own flag, so the two share the server and the API set but no
    // registration state.
    bool otherTried = false;
    RequestDriver otherDriver(otherHost, run.apis, otherTried, nullptr);
    std::vector<CallOutcome> otherEnds;
    otherDriver.SetObserver([&otherEnds](const APIRequest&, int, CallOutcome o) { otherEnds.push_back(o); });
    other.services().prefs().SetInt("Init", 1);

    CallFeatured();
    otherDriver.Start(run.apis.GetFeaturedItems(), nullptr, &ResponseOf<APIFeaturedPutties>);
    ASSERT_TRUE(run.RunCalls());
    // RunCalls steps only the run's own world, so the other one needs its own loop. Nothing here
    // waits for its transfer as Settle does, hence the short sleep in each frame, which gives the
    // loopback real time to answer.
    for (int frame = 0; frame < 2000 && other.world().routines().ActiveCount() > 0; ++frame) {
        other.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(OutcomesOf(kFeatured), std::vector{CallOutcome::Skipped});
    EXPECT_EQ(otherEnds, std::vector{CallOutcome::Answered});
    EXPECT_EQ(run.server.CountFor(kFeatured), 1u);
    // The "Init" stored for the other world must not show up in this one's preferences.
    EXPECT_FALSE(run.prefs().HasKey("Init"));
}

TEST_F(RequestDriverTest, HandlerGetsTheParsedAnswerAndTheExtraData) {
    Registered();
    // The decrypted text ends with filler; the reader takes the first JSON value only.
    run.server.Script(kFeatured, {200, Sealed(R"({"status":200,"data":[{"identifier":"a"},{"identifier":"b"}]})")});
    CallFeatured({std::string("x"), true});
    ASSERT_TRUE(run.RunCalls());
    ASSERT_EQ(handled, 1);
    ASSERT_TRUE(lastFeatured.data);
    ASSERT_EQ(lastFeatured.data->size(), 2u);
    EXPECT_EQ(lastFeatured.data->at(1).identifier, "b");
    // The extra data comes back in the same order and with the same types as it was passed to
    // Start.
    EXPECT_EQ(lastExtra, (ExtraData{std::string("x"), true}));
    EXPECT_EQ(OutcomesOf(kFeatured), std::vector{CallOutcome::Handled});
}

TEST_F(RequestDriverTest, AnswerWithoutHandlerOnlyEnds) {
    Registered();
    driver->Start(run.apis.GetFeaturedItems(), nullptr, &ResponseOf<APIFeaturedPutties>);
    ASSERT_TRUE(run.RunCalls());
    // The outcome tells the two apart: Answered when there was no handler to call, Handled when
    // one was run.
    EXPECT_EQ(OutcomesOf(kFeatured), std::vector{CallOutcome::Answered});
}

// The answer is held for a number of frames at 1/60 s, then released.
struct HoldCase {
    int frames;
    bool processed;
};

class RequestDriverHoldTest : public RequestDriverTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RequestDriverHoldTest, TimeLimitIsCountedInFrameTime) {
    Registered();
    // The third field holds the answer, and it is scripted once. A second attempt would get the
    // default answer at once and show up in the request count.
    run.server.Script(kFeatured, {200, Sealed(kOk), true});
    CallFeatured();
    run.Settle();
    ASSERT_EQ(run.server.heldCount(), 1u);
    // Only frames move the limit. 234 frames at 1/60 s are 3.9 s and the answer still counts; 270
    // are 4.5 s and it is too late. Step does not wait for held answers, so the time the machine
    // takes has no influence.
    run.Step(GetParam().frames);
    run.Release();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, GetParam().processed ? 1 : 0);
    EXPECT_EQ(OutcomesOf(kFeatured),
              std::vector{GetParam().processed ? CallOutcome::Handled : CallOutcome::TimedOut});
    EXPECT_EQ(run.server.CountFor(kFeatured), 1u);  // no retry after a time-out
}

INSTANTIATE_TEST_SUITE_P(Holds, RequestDriverHoldTest,
                         ::testing::Values(HoldCase{234, true},    // 3.9 s
                                           HoldCase{270, false})); // 4.5 s

TEST_F(RequestDriverTest, RoutineStoppedWhileItAwaitsACallCancelsTheTransfer) {
    Registered();
    run.server.Script(kFeatured, {200, Sealed(kOk), true});
    // The coroutine is a static function that takes all it needs as parameters. With a capturing
    // lambda the captures would live in the lambda object, not in the coroutine frame, and could
    // be gone when the routine resumes. The references passed in are to fixture members, which
    // outlive it.
    struct Caller {
        static engine::Routine AwaitsCall(RequestDriver& driver, const APIs& apis, int& handled) {
            co_await driver.CallAPI(apis.GetFeaturedItems(), [&handled](const ResponseData&, const ExtraData&) {
                ++handled;
            }, &ResponseOf<APIFeaturedPutties>, 0, {});
        }
    };
    const engine::RoutineHandle caller = host->StartRoutine(Caller::AwaitsCall(*driver, run.apis, handled));
    // Gives the outer routine time to start the awaited call and send it, so that there is an open
    // transfer to cancel.
    run.Step(2);
    ASSERT_EQ(run.server.heldCount(), 1u);
    ASSERT_EQ(run.http().inFlight(), 1u);
    host->StopRoutine(caller);
    // Checked right after the stop, with no frame between: ending the outer routine has to end the
    // awaited call and its transfer at once.
    EXPECT_EQ(run.http().inFlight(), 0u) << "the awaited call goes on for a caller that is gone";
    run.Release();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 0);
    // A cancelled call reports no outcome at all, unlike one that timed out.
    EXPECT_TRUE(OutcomesOf(kFeatured).empty());
}

TEST_F(RequestDriverTest, HandlerRunsTheFrameAfterTheTransferEnded) {
    Registered();
    run.server.Script(kFeatured, {200, Sealed(kOk), true});
    CallFeatured();
    run.Step(3);
    run.Release();  // the transfer has ended before the next frame begins
    // In this frame the transfer is already over, but the handler has not run yet. The next frame
    // runs it, so callers must allow for one frame between arrival and handling.
    run.Step();
    EXPECT_EQ(handled, 0);
    run.Step();
    EXPECT_EQ(handled, 1);
}

TEST_F(RequestDriverTest, FirstRefusalRegistersOnceAndLaterRefusalsDoNot) {
    Registered();
    // Answers scripted for one path are used up in order, and after them the default applies. The
    // featured call is therefore refused first and accepted second, while the registration between
    // them gets the accepting default.
    run.server.Script(kFeatured, {200, Sealed(kRefused)});
    run.server.Script(kFeatured, {200, Sealed(kOk)});
    CallFeatured({true});
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(lastExtra.empty());  // a retry carries no extra data
    EXPECT_EQ(run.server.CountFor(kInit), 1u);
    EXPECT_EQ(registrations, 1);
    EXPECT_TRUE(tryInitDevice);
    // The registration came between the two attempts.
    const auto requests = run.server.requests();
    ASSERT_EQ(requests.size(), 3u);
    // Three requests in this order: the refused call, the registration, the second attempt.
    // Sending the retry before the registration had ended would change the order.
    EXPECT_EQ(requests[1].path, kInit);

    // A second refusal in the same run: the flag is already raised, so the call is simply sent
    // again. The featured count goes from 2 to 4, while the registration count stays at 1.
    run.server.Script(kFeatured, {200, Sealed(kRefused)});
    run.server.Script(kFeatured, {200, Sealed(kOk)});
    CallFeatured();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(run.server.CountFor(kInit), 1u);
    EXPECT_EQ(run.server.CountFor(kFeatured), 4u);
}

TEST_F(RequestDriverTest, TwoCallsRefusedTogetherShareOneRegistration) {
    Registered();
    // Two refusals, one for the first attempt of each call; both retries then get the accepting
    // default. Whichever refusal is seen second must find the registration already claimed and not
    // start another.
    run.server.Script(kFeatured, {200, Sealed(kRefused)});
    run.server.Script(kFeatured, {200, Sealed(kRefused)});
    CallFeatured();
    CallFeatured();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(run.server.CountFor(kInit), 1u);
}

TEST_F(RequestDriverTest, ThreeRefusalsMakeThreeAttemptsAndNoFourth) {
    Registered();
    // Answers by path and not from a script, so the refusals never run out. The registration is
    // accepted, which shows that a successful one does not reset the number of attempts.
    run.server.SetHandler([](const auto& received) {
        return Reply{200, Sealed(received.path == kInit ? kOk : kRefused)};
    });
    testing_support::LogCapture log;
    CallFeatured();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(run.server.CountFor(kFeatured), 3u);
    EXPECT_EQ(run.server.CountFor(kInit), 1u);
    // Four ends for three requests: each refusal is reported as Retried, and the closing Exhausted
    // belongs to no request of its own.
    EXPECT_EQ(OutcomesOf(kFeatured), (std::vector{CallOutcome::Retried, CallOutcome::Retried,
                                                  CallOutcome::Retried, CallOutcome::Exhausted}));
    // Every refusal is a warning with the answer's text.
    EXPECT_TRUE(log.Contains(Sealed(kRefused)));
}

TEST_F(RequestDriverTest, RefusedRegistrationIsRetriedLikeAnyCall) {
    // Every path refuses now, the registration included, and "Init" is not stored, since the
    // registration needs no open gate.
    run.server.SetDefault({200, Sealed(kRefused)});
    int initHandled = 0;
    driver->Start(run.apis.InitDevice(), [&initHandled](const ResponseData&, const ExtraData&) { ++initHandled; },
                  &ResponseOf<APIResponse>);
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(initHandled, 0);
    EXPECT_EQ(registrations, 0);
    // Its own three attempts and the one registration the first refusal started, also refused
    // three times.
    EXPECT_EQ(run.server.CountFor(kInit), 6u);
    // A refused registration must not store "Init"; the callback that does so runs only for an
    // accepted one, as the registration count of 0 shows.
    EXPECT_EQ(run.prefs().GetInt("Init", 0), 0);
}

struct BadAnswer {
    const char* name;
    int status;
    std::string body;
    bool seal;  // encrypted for the device when the test runs
    CallOutcome outcome;
};

class RequestDriverBadAnswerTest : public RequestDriverTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(RequestDriverBadAnswerTest, EndsQuietlyWithoutHandlerOrRetry) {
    Registered();
    // Lowers the cap so that the padded case exceeds it: its 5000 filler characters are above 4096
    // even before sealing makes the body longer.
    run.http().SetMaxAnswerBytes(4096);
    const BadAnswer& bad = GetParam();
    run.server.Script(kFeatured, {bad.status, bad.seal ? Sealed(bad.body) : bad.body});
    testing_support::LogCapture log;
    CallFeatured();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 0);
    // Exactly one entry, with no Retried before it: unlike a refusal inside a readable answer,
    // these failures are not tried again.
    EXPECT_EQ(OutcomesOf(kFeatured), std::vector{bad.outcome});
    EXPECT_EQ(run.server.CountFor(kFeatured), 1u);
    EXPECT_EQ(run.server.CountFor(kInit), 0u);
    // A refusal is logged as a warning, but these answers must not be, so no line may begin with
    // that word.
    for (const std::string& line : log.lines()) EXPECT_NE(line.rfind("warning", 0), 0u) << line;
}

// Ten bytes are not a multiple of the 16-byte AES block, so they cannot be decrypted. The
// plaintext case would be accepted if it were sealed. The server error carries a well-sealed
// accepting body and fails all the same, so the HTTP status is judged before the content.
INSTANTIATE_TEST_SUITE_P(
    Answers, RequestDriverBadAnswerTest,
    ::testing::Values(
        BadAnswer{"NotBase64", 200, "{not base64!}", false, CallOutcome::Unreadable},
        BadAnswer{"NotWholeBlocks", 200, TamblinAES::Base64Encode("ten bytes!"), false, CallOutcome::Unreadable},
        BadAnswer{"NotJson", 200, "hello, world", true, CallOutcome::Unreadable},
        BadAnswer{"JsonButNoObject", 200, "[200]", true, CallOutcome::Unreadable},
        BadAnswer{"Plaintext", 200, kOk, false, CallOutcome::Unreadable},
        BadAnswer{"AboveTheCap", 200, R"({"status":200,"pad":")" + std::string(5000, 'x') + "\"}", true,
                  CallOutcome::TransportError},
        BadAnswer{"ServerError", 500, kOk, true, CallOutcome::TransportError},
        BadAnswer{"BadRequest", 400, R"({"status":400})", true, CallOutcome::Rejected},
        BadAnswer{"NotFound", 404, "", false, CallOutcome::Rejected},
        BadAnswer{"PayloadTooLarge", 413, "", false, CallOutcome::Rejected},
        BadAnswer{"Empty", 200, "", false, CallOutcome::Unreadable}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RequestDriverTest, NoConnectionEndsWithATransportError) {
    Registered();
    // The driver was built with the run's API set, but the address belongs to the request, so a
    // request from this other set goes to the refusing server.
    const APIs refusing(net_tests::TestConfig(testing_support::ScriptableServer::RefusingUrl()));
    CallFeatured(refusing);
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(OutcomesOf(kFeatured), std::vector{CallOutcome::TransportError});
}

}  // namespace
