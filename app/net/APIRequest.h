#pragma once
// A request ready to send: URL, the two common headers, and either a form or a raw body.
// Sending it again sends the same bytes (a retry after a refusal).
#include "engine/platform/http/HttpRequest.h"

#include <memory>
#include <string>

namespace engine { class HttpClient; }

struct APIRequest {
    std::string url;
    engine::HttpHeaders headers;
    bool isForm = false;
    engine::HttpHeaders form;  // when isForm
    std::string body;          // otherwise
    // Off for answers that carry what only the user may read (push messages' texts): the
    // driver's debug traces then leave the answer out.
    bool traceAnswer = true;

    std::shared_ptr<engine::HttpRequest> Send(engine::HttpClient& http) const;
};
