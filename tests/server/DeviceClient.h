#pragma once
// One device talking to the test server as the app does: the encrypted "deviceid" header on
// every call, bodies encrypted with the device's key, answers decrypted with it.
#include "app/records/SequinJsonOwnResponse.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

struct Reply {
    int http = 0;
    std::string body;
    // The decrypted answer when the body decrypts to JSON with this device's key.
    std::optional<nlohmann::ordered_json> answer;

    int status() const { return answer ? answer->value("status", -1) : -1; }
};

class DeviceClient {
public:
    DeviceClient(int port, std::string deviceId);
    // Over HTTPS, trusting the authority in caFile.
    DeviceClient(int port, std::string deviceId, const std::string& caFile);
    ~DeviceClient();

    const std::string& deviceId() const { return deviceId_; }
    // How long a call waits for its answer (10 s unless set); a call past it fails (http 0).
    void SetReadTimeout(std::chrono::milliseconds timeout);
    std::string Header() const;
    std::string Seal(const std::string& plain) const;

    // The app's two body kinds, from plain JSON text.
    Reply Form(const std::string& path, const std::string& plainJson);
    Reply Raw(const std::string& path, const std::string& plainJson);
    // Bodies and headers exactly as given (for refused input).
    Reply RawText(const std::string& path, const std::string& header, const std::string& body);
    Reply FormText(const std::string& path, const std::string& header, const std::string& data);

    Reply Register(const std::string& name = "Test phone");
    Reply Submit(const SequinJson& design);
    Reply Delete(const std::string& id);
    // The own designs the server lists for this device; none when the answer is not a 200.
    std::optional<std::vector<SequinJsonOwnResponse>> Own();

    static std::string DeviceNameBody(const std::string& name);

private:
    Reply Read(int http, std::string body) const;

    std::string deviceId_;
    std::unique_ptr<httplib::Client> client_;
};
