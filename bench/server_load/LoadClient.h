#pragma once
// A small HTTP load generator: N threads, each with its own kept-alive connection, send
// prepared POST (or GET) requests until a request count or a time bound is reached.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct LoadRequest {
    std::string path;
    // Empty headers and body make a GET.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct LoadResult {
    std::size_t requests = 0;
    std::size_t failures = 0;
    double seconds = 0;
    double p50Micros = 0;
    double p99Micros = 0;

    double Rate() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
};

class LoadClient {
public:
    struct Bounds {
        int threads = 8;
        std::size_t requestsPerThread = 4000;
        std::chrono::milliseconds timeLimit{4000};
    };

    LoadClient(int port, Bounds bounds) : ports_{port}, bounds_(bounds) {}
    // Thread t talks to ports[t % ports.size()], as behind a balancer that spreads connections.
    LoadClient(std::vector<int> ports, Bounds bounds) : ports_(std::move(ports)), bounds_(bounds) {}

    // requestFor(thread, i) gives the i-th request of a thread; it is called before the
    // clock starts, so preparing the requests costs the run nothing.
    LoadResult Run(const std::function<LoadRequest(int thread, std::size_t i)>& requestFor) const;

private:
    std::vector<int> ports_;
    Bounds bounds_;
};
