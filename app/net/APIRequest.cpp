/*
 * Starts one POST from the stored fields, which stay unchanged for another send.
 */
#include "app/net/APIRequest.h"

#include "engine/platform/http/HttpClient.h"

std::shared_ptr<engine::HttpRequest> APIRequest::Send(engine::HttpClient& http) const {
    return isForm ? http.PostForm(url, form, headers) : http.Post(url, body, headers);
}
