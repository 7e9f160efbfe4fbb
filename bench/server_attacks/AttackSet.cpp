/*
 * Turns a set of request bodies and connection patterns into named loads for a server on
 * 127.0.0.1. Prepare registers its devices and builds the sealed requests once, so the running
 * threads only send finished bytes. Two drivers do the sending: Hammer repeats complete requests
 * and reads each answer, while Hold keeps many connections open from a single thread. The returned
 * functions hold the port and request strings by value, so they outlive Prepare, and both drivers
 * work until the caller's flag turns false.
 */
#include "bench/server_attacks/AttackSet.h"

#include "tests/server/DeviceClient.h"
#include "tests/server/RawHttpClient.h"

#include <cctype>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Size of the plain text before sealing; ManyKeys and DesignOf end slightly above it because of
// the JSON around the filling.
constexpr std::size_t kBodyBytes = 700 * 1000;

std::string Address(int i) { return "127.0.0." + std::to_string(2 + i / 30); }

// `threads` clients, each sending its request and reading the answer in turn, on a new
// connection whenever the server closed the last one.
void Hammer(int port, int threads, const std::string& request, const std::atomic<bool>& running) {
    std::vector<std::thread> clients;
    for (int i = 0; i < threads; ++i) {
        clients.emplace_back([&, i] {
            auto client = std::make_unique<RawHttpClient>(port, Address(i));
            while (running) {
                // The flag is read only between exchanges, so after a stop a thread still finishes
                // the send and read it has begun.
                if (!client->Send(request) || !client->Read(30000ms)) {
                    client = std::make_unique<RawHttpClient>(port, Address(i));
                    // Without this pause a thread would spin when new connections fail at once.
                    std::this_thread::sleep_for(10ms);
                }
            }
        });
    }
    // The threads use this call's parameters by reference, so they must end before it returns.
    for (std::thread& t : clients) t.join();
}

// `count` connections that never finish a request, each opened again once closed; every so
// often each is given the next of its lines (the line's number on that connection).
void Hold(int port, int count, const std::function<void(RawHttpClient&, int line)>& trickle,
          std::chrono::milliseconds every, const std::atomic<bool>& running) {
    std::vector<std::unique_ptr<RawHttpClient>> held;
    std::vector<int> lines(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) held.push_back(std::make_unique<RawHttpClient>(port, Address(i)));
    while (running) {
        for (int i = 0; i < count; ++i) {
            if (held[i]->ClosedBy(0ms)) {
                held[i] = std::make_unique<RawHttpClient>(port, Address(i));
                lines[i] = 0;
            }
            trickle(*held[i], lines[i]++);
        }
        // The wait is cut into 50 ms slices so a stop is noticed soon, even when the interval is 3
        // s (60 slices).
        for (auto waited = 0ms; waited < every && running; waited += 50ms) std::this_thread::sleep_for(50ms);
    }
}

// A form field's value, percent-encoded.
std::string FormValue(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the isalnum call defined and both hex indexes within 0 to 15 for values
    // above 127.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then the low half: '+' is 0x2B, so 2 and 11 give "%2B".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string ManyKeys() {
    std::string text = R"({"ID":"0--many")";
    // The keys k0, k1, k2 and so on are all different. The size is checked before each append, so
    // the text passes the limit by at most one entry.
    for (int key = 0; text.size() < kBodyBytes; ++key) text += ",\"k" + std::to_string(key) + "\":0";
    return text + "}";
}

std::string Post(const DeviceClient& device, const std::string& path, const std::string& plain) {
    return RawHttpClient::Post(path, device.Header(), device.Seal(plain));
}

// The id is inserted without JSON escaping, so it must hold no quotes or backslashes; the length
// goes into the name.
std::string DesignOf(const std::string& id, std::size_t bytes) {
    return R"({"ID":")" + id + R"(","Name":")" + std::string(bytes, 'n') + R"("})";
}

}  // namespace

std::vector<Attack> AttackSet::Prepare(int port) {
    DeviceClient keys(port, "attack-keys-0001");
    DeviceClient stranger(port, "stranger-0002-keys");
    DeviceClient deep(port, "attack-deep-0003");
    DeviceClient flood(port, "attack-flood-0004");
    DeviceClient full(port, "attack-full-0005");
    // The stranger is left out on purpose: its requests carry the header of a device that was not
    // registered here.
    for (DeviceClient* d : {&keys, &deep, &flood, &full}) d->Register();
    // As many designs as the device may keep, so every listing answers the most it can.
    for (int i = 0; full.Raw("api/v1/sequins/submit_own", DesignOf(std::to_string(i) + "--full", 60000)).http == 200; ++i) {
    }

    const std::string manyKeys = Post(keys, "api/v1/sequins/submit_own", ManyKeys());
    const std::string strangerKeys = Post(stranger, "api/v1/sequins/submit_own", ManyKeys());
    // Only opening brackets: arrays nested 700 000 deep, none of them closed.
    const std::string brackets = Post(deep, "api/v1/stats", std::string(kBodyBytes, '['));
    const std::string bigDesign = Post(flood, "api/v1/sequins/submit_own", DesignOf("0--flood", kBodyBytes));
    // Built by hand instead of through Post, because here the sealed text is the value of a form
    // field and has to be percent-encoded.
    const std::string listing = RawHttpClient::Post(
        "api/v1/sequins/own", full.Header(), "data=" + FormValue(full.Seal(DeviceClient::DeviceNameBody("Phone"))));
    return {
        {"64 bodies of many keys, registered", [=](const auto& running) { Hammer(port, 64, manyKeys, running); }},
        {"64 bodies of many keys, unregistered", [=](const auto& running) { Hammer(port, 64, strangerKeys, running); }},
        {"60 bodies of 700 KB of [", [=](const auto& running) { Hammer(port, 60, brackets, running); }},
        {"65 heads, a line every 3 s",
         [=](const auto& running) {
             Hold(port, 65, [](RawHttpClient& c, int line) {
                 c.Send(line == 0 ? "POST /api/v1/sequins/own HTTP/1.1\r\n" : "X-Line: " + std::to_string(line) + "\r\n");
             }, 3000ms, running);
         }},
        {"300 idle connections", [=](const auto& running) { Hold(port, 300, [](RawHttpClient&, int) {}, 200ms, running); }},
        {"designs of 700 KB from one device", [=](const auto& running) { Hammer(port, 16, bigDesign, running); }},
        {"16 listings of a full device", [=](const auto& running) { Hammer(port, 16, listing, running); }},
    };
}
