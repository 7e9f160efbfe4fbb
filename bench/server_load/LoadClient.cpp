/*
 * Sends prepared HTTP requests from several threads and reduces their timings to a count, failures
 * and percentiles. Run prepares the requests, lets the workers and itself meet at a barrier, and
 * then waits for the workers to finish. Each worker writes only to its own log, so the timed loop
 * needs no lock, and the logs are merged after the joins.
 */
#include "bench/server_load/LoadClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Failed requests are timed as well, so failures counts a part of the entries in micros.
struct ThreadLog {
    std::vector<double> micros;
    std::size_t failures = 0;
};

bool Send(httplib::Client& client, const LoadRequest& request) {
    httplib::Headers headers(request.headers.begin(), request.headers.end());
    // The body alone decides: a request with headers but no body is still a GET. A transport error
    // and any status other than 200 both count as failures.
    const auto result = request.body.empty()
                            ? client.Get(request.path.c_str(), headers)
                            : client.Post(request.path.c_str(), headers, request.body,
                                          "application/x-www-form-urlencoded");
    return result && result->status == 200;
}

double Percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    // Rounds down to an existing sample: with 200 values, 0.99 * 199 = 197.01 picks index 197. The
    // input must be in ascending order.
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

}  // namespace

LoadResult LoadClient::Run(const std::function<LoadRequest(int, std::size_t)>& requestFor) const {
    const auto threads = static_cast<std::size_t>(bounds_.threads);
    std::vector<std::vector<LoadRequest>> prepared(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        for (std::size_t i = 0; i < bounds_.requestsPerThread; ++i)
            prepared[t].push_back(requestFor(static_cast<int>(t), i));
    }
    std::vector<ThreadLog> logs(threads);
    // One place more than there are workers, for the calling thread: 8 workers make 9.
    std::barrier start(static_cast<std::ptrdiff_t>(threads + 1));
    std::atomic<Clock::time_point> deadline{Clock::time_point::max()};
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // The modulo needs at least one port in the list.
            httplib::Client client("127.0.0.1", ports_[t % ports_.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            ThreadLog& log = logs[t];
            // Reserved before the start so that the log does not reallocate while requests are
            // timed.
            log.micros.reserve(prepared[t].size());
            start.arrive_and_wait();
            for (const LoadRequest& request : prepared[t]) {
                const auto begin = Clock::now();
                // Checked only between requests, so one already under way is completed and the run
                // can last longer than the limit.
                if (begin > deadline.load()) break;
                if (!Send(client, request)) ++log.failures;
                log.micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            }
        });
    }
    const auto begin = Clock::now();
    // Must be stored before this thread reaches the barrier; no worker can pass it earlier, so
    // they all see the real deadline.
    deadline = begin + bounds_.timeLimit;
    start.arrive_and_wait();
    for (std::thread& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();

    LoadResult result;
    result.seconds = seconds;
    std::vector<double> all;
    for (const ThreadLog& log : logs) {
        all.insert(all.end(), log.micros.begin(), log.micros.end());
        result.failures += log.failures;
    }
    // Counts requests sent, which is below the number prepared when the deadline cut the run
    // short.
    result.requests = all.size();
    std::sort(all.begin(), all.end());
    result.p50Micros = Percentile(all, 0.50);
    result.p99Micros = Percentile(all, 0.99);
    return result;
}
