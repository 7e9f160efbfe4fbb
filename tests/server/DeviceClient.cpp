/*
 * Plays one device against a server on the local machine, so tests can work with plain JSON while
 * the wire carries encrypted text. Form and Raw seal the JSON and add the encrypted header, then
 * hand over to FormText and RawText, which send what they are given and can therefore also carry
 * malformed input. Every answer passes through Read, which tries to decrypt it with the device's
 * id. Register, Submit, Delete and Own are built on these calls. The calls share one keep-alive
 * HTTP client.
 */
#include "DeviceClient.h"

#include "app/records/APIProfileSequin.h"
#include "app/records/JsonForm.h"
#include "app/records/PayloadCodec.h"
#include "app/records/TamblinAES.h"

#include <httplib.h>

namespace {

// libcurl's default for a POST body; the app sets no content type of its own.
constexpr const char* kFormType = "application/x-www-form-urlencoded";

// Callers write paths without the leading slash, as in "api/v1/devices/init"; HTTP needs it.
std::string Path(const std::string& path) { return "/" + path; }

}  // namespace

DeviceClient::DeviceClient(int port, std::string deviceId)
    : deviceId_(std::move(deviceId)), client_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
    client_->set_read_timeout(10, 0);
}

DeviceClient::DeviceClient(int port, std::string deviceId, const std::string& caFile)
    : deviceId_(std::move(deviceId)),
      client_(std::make_unique<httplib::Client>("https://127.0.0.1:" + std::to_string(port))) {
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
    client_->set_read_timeout(10, 0);
    client_->set_ca_cert_path(caFile);
    client_->enable_server_certificate_verification(true);
}

// Defined here because the header only forward-declares httplib::Client, and unique_ptr needs the
// complete type to delete it.
DeviceClient::~DeviceClient() = default;

void DeviceClient::SetReadTimeout(std::chrono::milliseconds timeout) { client_->set_read_timeout(timeout); }

std::string DeviceClient::Header() const {
    // The header uses the fixed default key, since the server must read it before it knows which
    // device is calling. A failed encryption gives an empty header, not an exception.
    return PayloadCodec(std::string(TamblinAES::DefaultHeaderKey())).EncryptHeader(deviceId_).value_or("");
}

std::string DeviceClient::Seal(const std::string& plain) const {
    // Bodies are keyed by the device's own id, unlike the header.
    return PayloadCodec::EncryptBody(plain, deviceId_).value_or("");
}

std::string DeviceClient::DeviceNameBody(const std::string& name) {
    return nlohmann::ordered_json{{"device_name", name}}.dump();
}

Reply DeviceClient::Read(int http, std::string body) const {
    Reply reply{http, std::move(body), std::nullopt};
    // A body that does not decrypt, or decrypts to something other than JSON, is no error:
    // `answer` stays empty and `body` keeps the raw text for the test to inspect. Parsing runs
    // with exceptions off and reports failure as a discarded value.
    if (auto plain = PayloadCodec::DecryptBody(reply.body, deviceId_)) {
        auto json = nlohmann::ordered_json::parse(*plain, nullptr, false);
        if (!json.is_discarded()) reply.answer = std::move(json);
    }
    return reply;
}

Reply DeviceClient::RawText(const std::string& path, const std::string& header, const std::string& body) {
    const auto result = client_->Post(Path(path).c_str(), {{"User-Agent", "Android"}, {"deviceid", header}},
                                      body, kFormType);
    // No response at all, such as a timeout, gives the default Reply with http 0.
    if (!result) return {};
    return Read(result->status, result->body);
}

Reply DeviceClient::FormText(const std::string& path, const std::string& header, const std::string& data) {
    // Params makes the library URL-encode the text as the field `data`, where RawText sends it
    // unencoded as the whole body.
    const auto result = client_->Post(Path(path).c_str(), {{"User-Agent", "Android"}, {"deviceid", header}},
                                      httplib::Params{{"data", data}});
    if (!result) return {};
    return Read(result->status, result->body);
}

Reply DeviceClient::Form(const std::string& path, const std::string& plainJson) {
    return FormText(path, Header(), Seal(plainJson));
}

Reply DeviceClient::Raw(const std::string& path, const std::string& plainJson) {
    return RawText(path, Header(), Seal(plainJson));
}

Reply DeviceClient::Register(const std::string& name) { return Form("api/v1/devices/init", DeviceNameBody(name)); }

Reply DeviceClient::Submit(const SequinJson& design) { return Raw("api/v1/sequins/submit_own", JsonForm::Write(design)); }

Reply DeviceClient::Delete(const std::string& id) {
    return Raw("api/v1/sequins/delete_own", nlohmann::ordered_json{{"ID", id}}.dump());
}

std::optional<std::vector<SequinJsonOwnResponse>> DeviceClient::Own() {
    const Reply reply = Form("api/v1/sequins/own", DeviceNameBody("Test phone"));
    // Both the HTTP status and the one inside the answer must be 200. status() is -1 when there is
    // no answer, so this check also guards the dereference below.
    if (reply.http != 200 || reply.status() != 200) return std::nullopt;
    auto answer = JsonForm::Read<APIProfileSequin>(reply.answer->dump());
    if (!answer || !answer->data) return std::nullopt;
    return *answer->data;
}
