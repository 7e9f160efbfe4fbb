/*
 * Stores a transfer's outcome and marks the request done for callers checking isDone().
 */
#include "engine/platform/http/HttpRequest.h"

namespace engine {

void HttpRequest::Finish(long status, std::string text, std::string error) {
    status_ = status;
    text_ = std::move(text);
    error_ = std::move(error);
    done_ = true;
}

}  // namespace engine
