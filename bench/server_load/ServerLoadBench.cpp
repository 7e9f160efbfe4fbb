// Load on loopback against an in-process sequins-server: the design submission ("submit_own",
// decrypt, validate, store in SQLite, encrypt the answer) against the trivial health endpoint of
// the same server in the same run. Rates are requests per second over all client threads; the
// submission is quoted as a ratio of the health rate.
//
// Then the stores side by side, each behind sequins-server processes with the same client
// threads: one process over an SQLite file (the baseline), one and two processes over one
// PostgreSQL database (a cluster of this run, synced to disk as safely as the SQLite file);
// submissions per second and p99 for each, and the rates as ratios of the baseline.
#include "bench/server_load/LoadClient.h"

#include "app/records/JsonForm.h"
#include "app/records/PayloadCodec.h"
#include "app/records/SequinJson.h"
#include "app/records/TamblinAES.h"
#include "server/http/SequinServer.h"
#include "server/storage/ServerStore.h"
#include "tests/server/ServerProgram.h"
#include "tests/support/PostgresCluster.h"

#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Per round and client thread: at most this many requests, for at most this long.
constexpr LoadClient::Bounds kBounds{8, 2500, std::chrono::milliseconds(1000)};

// Every round submits new designs for the same devices, far more than a device may keep.
StoreLimits BenchLimits() {
    StoreLimits limits;
    limits.designsPerDevice = 1u << 24;
    limits.bytesPerDevice = std::size_t{1} << 40;
    return limits;
}

std::string DeviceId(int thread) { return "bench-device-" + std::to_string(1000 + thread); }

// One server for the whole program, its database in a fresh temporary folder.
class BenchServer {
public:
    static BenchServer& Get() {
        static BenchServer instance;
        return instance;
    }
    int port() const { return port_; }
    ServerStore& store() { return server_->store(); }
    ~BenchServer() {
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    BenchServer() {
        folder_ = std::filesystem::temp_directory_path() / ("sequins-server-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        // Requests are logged as in production, into a file that discards them.
        spdlog::set_default_logger(spdlog::basic_logger_mt("bench", "/dev/null"));
        ServerConfig config;
        config.port = 0;
        config.databasePath = (folder_ / "server.sqlite").string();
        config.cataloguePath = (folder_ / "none.json").string();
        config.storeLimits = BenchLimits();
        server_ = SequinServer::Create(config);
        port_ = server_ ? server_->Start().value_or(0) : 0;
    }

    std::filesystem::path folder_;
    std::unique_ptr<SequinServer> server_;
    int port_ = 0;
};

LoadRequest SubmitRequest(int thread, std::size_t i) {
    static const PayloadCodec codec{std::string(TamblinAES::DefaultHeaderKey())};
    SequinJson design;
    design.ID = std::to_string(i) + "-HeartMask-12-20-2023 3-24-05 PM-" + std::to_string(thread);
    design.Name = "Bench design";
    design.CutoutImage = "HeartMask";
    design.Background = "BG_3";
    const std::string device = DeviceId(thread);
    return {"/api/v1/sequins/submit_own",
            {{"User-Agent", "Android"}, {"deviceid", codec.EncryptHeader(device).value_or("")}},
            PayloadCodec::EncryptBody(JsonForm::Write(design), device).value_or("")};
}

// Rounds alternate between the two endpoints so that both see the same load of the machine;
// the figures are the medians over the rounds.
constexpr int kRounds = 5;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    std::vector<double> rates, p50s, p99s;
    double seconds = 0;
    std::size_t failures = 0;

    void Add(const LoadResult& r) {
        rates.push_back(r.Rate());
        p50s.push_back(r.p50Micros);
        p99s.push_back(r.p99Micros);
        seconds += r.seconds;
        failures += r.failures;
    }
    void Report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "_req_per_s"] = Median(rates);
        state.counters[prefix + "_p50_us"] = Median(p50s);
        state.counters[prefix + "_p99_us"] = Median(p99s);
    }
};

// One load run: health and submit_own rounds in turn with the same number of client threads.
void BM_LoadRun(benchmark::State& state) {
    BenchServer& server = BenchServer::Get();
    const int threads = static_cast<int>(state.range(0));
    for (int t = 0; t < threads; ++t) server.store().RegisterDevice(DeviceId(t), "Bench phone");
    const LoadClient client(server.port(), {threads, kBounds.requestsPerThread, kBounds.timeLimit});
    std::size_t submitted = 0;
    for (auto _ : state) {
        Series health, submit;
        for (int round = 0; round < kRounds; ++round) {
            health.Add(client.Run([](int, std::size_t) { return LoadRequest{"/health", {}, {}}; }));
            // Every round submits new designs, so the table keeps growing as in real use.
            submit.Add(client.Run([&](int t, std::size_t i) { return SubmitRequest(t, submitted + i); }));
            submitted += kBounds.requestsPerThread;
        }
        state.SetIterationTime(health.seconds + submit.seconds);
        health.Report(state, "health");
        submit.Report(state, "submit");
        state.counters["submit_vs_health"] = Median(submit.rates) / Median(health.rates);
        if (health.failures + submit.failures > 0) state.SkipWithError("some requests failed");
    }
}

// The database settings of the store runs: a file, and a database on the run's cluster.
class BenchStores {
public:
    static BenchStores& Get() {
        static BenchStores instance;
        return instance;
    }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path config() const { return folder_ / "server.json"; }
    // A fresh store for one run; empty when PostgreSQL is not there.
    std::string Fresh(bool postgres) {
        if (!postgres) return (folder_ / ("server-" + std::to_string(runs_++) + ".sqlite")).string();
        return cluster_ ? cluster_->CreateDatabase() : std::string();
    }
    ~BenchStores() {
        cluster_.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    BenchStores() {
        folder_ = std::filesystem::temp_directory_path() / ("sequins-store-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        std::string error;
        cluster_ = testing_support::PostgresCluster::Start({true, 200}, error);
        if (!cluster_) spdlog::error("bench: no PostgreSQL cluster: {}", error);
        const StoreLimits limits = BenchLimits();
        std::ofstream(config()) << "{\"device_designs\": " << limits.designsPerDevice
                                << ", \"device_bytes\": " << limits.bytesPerDevice << "}";
    }

    std::filesystem::path folder_;
    std::unique_ptr<testing_support::PostgresCluster> cluster_;
    int runs_ = 0;
};

// Submission rates of the baseline run (one process over SQLite), for the ratios.
double baselineRate = 0;

// Arguments: 0 = SQLite, 1 = PostgreSQL; the number of server processes; client threads.
void BM_StoreLoad(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    const int processes = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    BenchStores& stores = BenchStores::Get();
    const std::string database = stores.Fresh(postgres);
    {
        auto store = database.empty() ? nullptr : ServerStore::Open(database);
        if (!store) {
            state.SkipWithError("the store could not be opened");
            return;
        }
        for (int t = 0; t < threads; ++t) store->RegisterDevice(DeviceId(t), "Bench phone");
    }
    std::vector<std::unique_ptr<ServerProgram>> servers;
    std::vector<int> ports;
    for (int p = 0; p < processes; ++p) {
        servers.push_back(std::make_unique<ServerProgram>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--db", database, "--config", stores.config().string(),
                                     "--catalogue", (stores.folder() / "none.json").string()},
            std::vector<std::pair<std::string, std::string>>{},
            stores.folder() / ("server-" + std::to_string(p) + ".log")));
        ports.push_back(servers.back()->port());
    }
    if (std::find(ports.begin(), ports.end(), 0) != ports.end()) {
        state.SkipWithError("a server did not start");
        return;
    }
    const LoadClient client(ports, {threads, kBounds.requestsPerThread, kBounds.timeLimit});
    std::size_t submitted = 0;
    for (auto _ : state) {
        Series submit;
        for (int round = 0; round < kRounds; ++round) {
            submit.Add(client.Run([&](int t, std::size_t i) { return SubmitRequest(t, submitted + i); }));
            submitted += kBounds.requestsPerThread;
        }
        state.SetIterationTime(submit.seconds);
        submit.Report(state, "submit");
        if (!postgres && processes == 1) baselineRate = Median(submit.rates);
        if (baselineRate > 0) state.counters["vs_sqlite_1_process"] = Median(submit.rates) / baselineRate;
        if (submit.failures > 0) state.SkipWithError("some requests failed");
    }
}

}  // namespace

BENCHMARK(BM_StoreLoad)
    ->ArgNames({"postgres", "processes", "threads"})
    ->Args({0, 1, 16})
    ->Args({1, 1, 16})
    ->Args({1, 2, 16})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LoadRun)->Arg(8)->Arg(32)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
