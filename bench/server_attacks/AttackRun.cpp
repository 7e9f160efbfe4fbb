// The attacks of the hardening round against a sequins-server process, one after the other,
// each beside a registered device's calls. For every attack: that device's call latency during
// the attack next to its latency without any (measured first, in the same run), and the
// server's resident memory before, at its peak during, and 2 s after the attack.
//
//   bench_server_attacks [SECONDS_PER_ATTACK]      (build/release/bench; default 4)
#include "bench/server_attacks/AttackSet.h"
#include "bench/server_attacks/ServerUnderTest.h"
#include "tests/server/DeviceClient.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kPhone = "bench-phone-0001";

struct Latency {
    double medianMs = 0;
    double worstMs = 0;
    int unanswered = 0;
};

// The registered device's listing, each call on a new connection as a phone coming back
// would make it, for the given time.
Latency RegisteredCalls(int port, std::chrono::milliseconds during) {
    std::vector<double> times;
    Latency latency;
    const auto end = Clock::now() + during;
    while (Clock::now() < end) {
        DeviceClient phone(port, kPhone);
        phone.SetReadTimeout(30000ms);
        const auto start = Clock::now();
        const bool answered = phone.Own().has_value();
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        if (answered) times.push_back(took.count());
        else ++latency.unanswered;
        latency.worstMs = std::max(latency.worstMs, took.count());
        std::this_thread::sleep_for(100ms);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        latency.medianMs = times[times.size() / 2];
    }
    return latency;
}

struct Memory {
    double before = 0;
    double peak = 0;
    double after = 0;
};

void Report(const char* name, const Latency& l, const Latency& quiet, const Memory& m) {
    std::printf("%-40s %9.2f %9.2f %7.1fx %5d %8.1f %8.1f %8.1f\n", name, l.medianMs, l.worstMs,
                quiet.medianMs > 0 ? l.medianMs / quiet.medianMs : 0.0, l.unanswered, m.before, m.peak, m.after);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const auto measure = std::chrono::milliseconds(static_cast<long>(1000 * (argc > 1 ? std::atof(argv[1]) : 4.0)));
    spdlog::set_level(spdlog::level::off);
    ServerUnderTest server(SEQUINS_SERVER_BINARY);
    if (server.port() == 0) {
        std::fprintf(stderr, "sequins-server did not start\n");
        return 1;
    }
    DeviceClient(server.port(), kPhone).Register();
    const std::vector<Attack> attacks = AttackSet::Prepare(server.port());

    std::printf("%-40s %9s %9s %8s %5s %8s %8s %8s\n", "attack", "median", "worst", "vs quiet", "lost", "MiB",
                "peak MiB", "after");
    std::printf("%-40s %9s %9s %8s %5s %8s %8s %8s\n", "", "ms", "ms", "", "calls", "before", "during", "2 s");
    const Memory quietMemory{server.ResidentMiB(), server.ResidentMiB(), server.ResidentMiB()};
    const Latency quiet = RegisteredCalls(server.port(), measure);
    Report("none", quiet, quiet, quietMemory);

    for (const Attack& attack : attacks) {
        Memory memory{server.ResidentMiB(), 0, 0};
        std::atomic<bool> running{true};
        std::atomic<bool> sampling{true};
        std::thread attacker([&] { attack.run(running); });
        std::thread sampler([&] {
            while (sampling) {
                memory.peak = std::max(memory.peak, server.ResidentMiB());
                std::this_thread::sleep_for(20ms);
            }
        });
        // The attack settles in before the calls are timed.
        std::this_thread::sleep_for(1000ms);
        const Latency during = RegisteredCalls(server.port(), measure);
        running = false;
        attacker.join();
        sampling = false;
        sampler.join();
        std::this_thread::sleep_for(2000ms);
        memory.after = server.ResidentMiB();
        Report(attack.name.c_str(), during, quiet, memory);
    }
    const Latency quietAgain = RegisteredCalls(server.port(), measure);
    Report("none, after every attack", quietAgain, quiet, {server.ResidentMiB(), server.ResidentMiB(), server.ResidentMiB()});
    return 0;
}
