#pragma once
// The attacks of the hardening round, as an outsider would run them against a server on
// 127.0.0.1. Each runs until told to stop. They come from loopback addresses other than
// 127.0.0.1, thirty connections to an address, as a crowd of clients would.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct Attack {
    std::string name;
    std::function<void(const std::atomic<bool>& running)> run;
};

class AttackSet {
public:
    // Registers the attackers' devices (and fills one to its limits) on the server at port.
    static std::vector<Attack> Prepare(int port);
};
