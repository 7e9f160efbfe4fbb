/*
 * Ties a request to its holder: destruction cancels it while pending. The wait condition keeps its
 * own share of the request, so it does not depend on this object's lifetime.
 */
#include "engine/platform/http/HttpTransfer.h"

#include "engine/platform/http/HttpClient.h"

namespace engine {

HttpTransfer::HttpTransfer(HttpClient& client, std::shared_ptr<HttpRequest> request)
    : client_(client), request_(std::move(request)) {}

HttpTransfer::~HttpTransfer() { Cancel(); }

void HttpTransfer::Cancel() {
    if (request_ && !request_->isDone()) client_.Cancel(*request_);
}

Wait::Condition HttpTransfer::Ended() const {
    return Wait::Condition{[request = request_] { return request->isDone(); }};
}

}  // namespace engine
