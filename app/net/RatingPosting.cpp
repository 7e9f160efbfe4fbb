/*
 * Sends a rating as one straight sequence: check registration, build the request, wait for its
 * end, classify the answer, report. Both the skipped and the sent path call the report once when
 * there is one, so a caller can rely on it for completion.
 */
#include "app/net/RatingPosting.h"

#include "app/net/ServerAnswer.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpTransfer.h"

// The builder, comment and report are taken by value because the routine may still need them after
// the caller has returned.
engine::Routine RatingPosting::Send(APIs apis, const engine::Services& services, int stars, std::string comment,
                                    Report report) {
    if (services.prefs().GetInt("Init", 0) == 0) {
        engine::Log::Debug("The device is not registered; the rating is not sent");
        if (report) report(CallOutcome::Skipped);
        co_return;
    }
    engine::HttpClient& http = services.http();
    const APIRequest request = apis.PostRating(stars, comment, apis.config().appVersion);
    // Held by this routine: stopping it cancels the transfer.
    const engine::HttpTransfer transfer(http, request.Send(http));
    co_await transfer.Ended();
    // Only Answered counts as success here; any other outcome is logged by name and still
    // reported.
    const CallOutcome outcome = ServerAnswer::StatusOutcome(apis, *transfer.request());
    if (outcome == CallOutcome::Answered) engine::Log::Debugf("on_rate_us_form_success {}", apis.config().deviceId);
    else engine::Log::Debugf("The rating was not accepted: {}", CallOutcomeName(outcome));
    if (report) report(outcome);
}
