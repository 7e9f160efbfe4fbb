#pragma once
// A transfer that belongs to whoever holds it, most often a routine: while it is in flight, the
// holder going away cancels it. A routine stopped while it waits (directly, through its parent
// or with its object) has its frame destroyed, and with it this transfer, so nothing goes on
// over the network for a caller that is gone. A transfer that ended is left as it is.
#include "engine/core/Routine.h"
#include "engine/platform/http/HttpRequest.h"

#include <memory>

namespace engine {

class HttpClient;

class HttpTransfer {
public:
    HttpTransfer(HttpClient& client, std::shared_ptr<HttpRequest> request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    const std::shared_ptr<HttpRequest>& request() const { return request_; }
    const HttpRequest* operator->() const { return request_.get(); }
    bool isDone() const { return request_->isDone(); }
    // Ends it now; the request reads done with the error "cancelled".
    void Cancel();

    // co_await transfer.Ended(): the first routine phase in which the transfer has ended.
    Wait::Condition Ended() const;

private:
    // The client ends its pending transfers when it goes, so a transfer still in flight means
    // the client is still there.
    HttpClient& client_;
    std::shared_ptr<HttpRequest> request_;
};

}  // namespace engine
