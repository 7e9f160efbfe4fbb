// What an outsider can send the server, each beside a registered device's calls: slow and
// idle connections, bodies of many keys or deep nesting, bodies from devices that never
// registered. The attacks come from other loopback addresses (127.0.0.2 and up), as another
// client would; every registered call is still answered.
#include "DeviceClient.h"
#include "RawHttpClient.h"
#include "ServerHarness.h"

#include "app/records/JsonForm.h"
#include "server/storage/ServerStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr const char* kPhone = "phone-0001-abcd";
constexpr const char* kAttacker = "attacker-0666-evil";
constexpr auto kCallTimeout = 3000ms;

std::string AttackAddress(int i) { return "127.0.0." + std::to_string(2 + i / 30); }

// Registered calls made while `attack` runs; each must be answered, and the attack must have
// run to its end beside them.
void ExpectRegisteredCallsAnswered(ServerHarness& server, const std::function<void(std::atomic<bool>&)>& attack) {
    DeviceClient phone(server.port(), kPhone);
    ASSERT_EQ(phone.Register().status(), 200);
    std::atomic<bool> attacking{true};
    std::thread attacker([&] { attack(attacking); });
    phone.SetReadTimeout(kCallTimeout);
    for (int call = 0; call < 8; ++call) {
        std::this_thread::sleep_for(250ms);
        DeviceClient fresh(server.port(), kPhone);
        fresh.SetReadTimeout(kCallTimeout);
        const auto own = fresh.Own();
        EXPECT_TRUE(own) << "call " << call << " was not answered";
    }
    attacking = false;
    attacker.join();
}

TEST(ServerUnderAttack, HeadsSentALineAtATimeLeaveTheOthersServed) {
    ServerHarness server([](ServerConfig& c) { c.limits.head = 1000ms; });
    ExpectRegisteredCallsAnswered(server, [&](std::atomic<bool>& attacking) {
        std::vector<std::unique_ptr<RawHttpClient>> slow;
        for (int i = 0; i < 65; ++i) {
            slow.push_back(std::make_unique<RawHttpClient>(server.port(), AttackAddress(i)));
            slow.back()->Send("POST /api/v1/sequins/own HTTP/1.1\r\n");
        }
        for (int line = 0; attacking; ++line) {
            for (auto& s : slow) s->Send("X-Line-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(300ms);
        }
    });
}

TEST(ServerUnderAttack, IdleConnectionsLeaveTheOthersServed) {
    ServerHarness server([](ServerConfig& c) { c.limits.idle = 1000ms; });
    ExpectRegisteredCallsAnswered(server, [&](std::atomic<bool>& attacking) {
        std::vector<std::unique_ptr<RawHttpClient>> idle;
        while (attacking) {
            // Idle connections are opened again as the server closes them.
            idle.clear();
            for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawHttpClient>(server.port(), AttackAddress(i)));
            std::this_thread::sleep_for(900ms);
        }
    });
}

std::string ManyKeyDesign(std::size_t bytes) {
    std::string text = R"({"ID":"0--many")";
    for (int key = 0; text.size() < bytes; ++key) text += ",\"k" + std::to_string(key) + "\":0";
    return text + "}";
}

TEST(ServerUnderAttack, BodiesOfManyKeysAreReadInTimeBesideOthers) {
    ServerHarness server;
    const std::string body = ManyKeyDesign(700 * 1000);
    DeviceClient heavy(server.port(), "heavy-0002-keys");
    ASSERT_EQ(heavy.Register().status(), 200);
    const std::string sealed = heavy.Seal(body);
    ExpectRegisteredCallsAnswered(server, [&](std::atomic<bool>& attacking) {
        std::vector<std::thread> senders;
        for (int i = 0; i < 8; ++i) {
            senders.emplace_back([&, i] {
                RawHttpClient client(server.port(), AttackAddress(i));
                while (attacking) {
                    client.Send(RawHttpClient::Post("api/v1/sequins/submit_own", heavy.Header(), sealed));
                    // Large bodies share a quarter of the workers, so each waits its turn.
                    const auto answer = client.Read(30000ms);
                    EXPECT_TRUE(answer) << "a body of many keys was not answered";
                    if (!answer) return;
                }
            });
        }
        for (std::thread& t : senders) t.join();
    });
    // The design itself was read and kept, without the keys it does not have.
    const auto own = heavy.Own();
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(own->front().ID, "0--many");
}

TEST(ServerUnderAttack, AnUnregisteredDeviceIsRefusedBeforeItsBodyIsRead) {
    ServerHarness server;
    DeviceClient stranger(server.port(), kAttacker);
    // Neither Base64 nor JSON: reading it would answer 400; the refusal comes first.
    const Reply reply = stranger.RawText("api/v1/sequins/submit_own", stranger.Header(), "%%% not a body %%%");
    EXPECT_EQ(reply.http, 200);
    EXPECT_EQ(reply.status(), 401);
    const Reply many = stranger.Raw("api/v1/sequins/submit_own", ManyKeyDesign(700 * 1000));
    EXPECT_EQ(many.status(), 401);
    EXPECT_EQ(server.store().FindDevice(kAttacker).outcome, DeviceLookup::Outcome::Unknown);
}

TEST(ServerUnderAttack, DeeplyNestedBodiesAreRefused) {
    ServerHarness server;
    DeviceClient phone(server.port(), kPhone);
    ASSERT_EQ(phone.Register().status(), 200);
    // Statistics entries ignore keys they lack, so only the depth bound refuses this one.
    const std::string deep = R"([{"identifier":"a","used_count":1,"time_spent":2,"x":)" + std::string(100, '[') +
                             std::string(100, ']') + "}]";
    EXPECT_EQ(phone.Raw("api/v1/stats", deep).http, 400);
    EXPECT_TRUE(server.store().PlayTotals().value().empty());

    std::vector<std::thread> senders;
    std::atomic<int> refused{0};
    for (int i = 0; i < 20; ++i) {
        senders.emplace_back([&] {
            DeviceClient sender(server.port(), kPhone);
            if (sender.Raw("api/v1/stats", std::string(700 * 1000, '[')).http == 400) ++refused;
        });
    }
    for (std::thread& t : senders) t.join();
    EXPECT_EQ(refused.load(), 20);
    EXPECT_TRUE(DeviceClient(server.port(), kPhone).Own());
}

}  // namespace
