// Latency of writing one key the way the game writes "CoinNumber": KeyValueStore::SetInt of a
// changing value, next to a bare loop written directly on SQLite with the same pragmas
// (journal_mode=WAL, synchronous=NORMAL), the same table and one prepared UPSERT in autocommit.
//
// Every call is timed on its own with a steady clock. Counters, all in microseconds per write:
// p50_us and p99_us for each loop; on the bare loop also "ratio" (our p50 / bare p50, the cost
// of the store's cache, bookkeeping and commit hook) and "ratio_p99" (our p99 / bare p99).
// The bare loop keeps SQLite's own automatic checkpoint (it has no thread to move it to), so
// its tail includes checkpoints that the store runs in the background. Run ours first: the
// bare benchmark reads its figures for the ratios. Depends on KeyValueStore, SQLite, benchmark.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "BenchPercentiles.h"
#include "platform/services/KeyValueStore.h"

namespace {

using bench::Percentiles;
using bench::Report;
using bench::Summarize;

namespace fs = std::filesystem;

constexpr int kWrites = 20000;

std::optional<Percentiles> gOurs;

// A fresh directory under the system temp directory, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "kv_store_bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::perror("mkdtemp");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

double MicrosecondsBetween(std::chrono::steady_clock::time_point start,
                           std::chrono::steady_clock::time_point end) {
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void BM_KeyValueStoreSetInt(benchmark::State& state) {
    ScratchDir dir;
    std::vector<double> samples;
    samples.reserve(kWrites);
    {
        auto store = engine::KeyValueStore::Open(dir.Path() / "prefs.db");
        if (store->IsInMemory()) {
            state.SkipWithError("the store fell back to memory");
            return;
        }
        int coins = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            store->SetInt("CoinNumber", ++coins);
            const auto end = std::chrono::steady_clock::now();
            samples.push_back(MicrosecondsBetween(start, end));
        }
    }
    gOurs = Summarize(std::move(samples));
    Report(state, *gOurs);
}
BENCHMARK(BM_KeyValueStoreSetInt)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_BareSqliteUpsert(benchmark::State& state) {
    ScratchDir dir;
    const std::string file = (dir.Path() / "bare.db").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        !Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL") ||
        !Exec(db,
              "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
              " text_value TEXT, CHECK ((int_value IS NULL) <> (text_value IS NULL)))"
              " WITHOUT ROWID")) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO entries(key, int_value, text_value) VALUES(?1, ?2, NULL)"
                       " ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value,"
                       " text_value = NULL",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);

    std::vector<double> samples;
    samples.reserve(kWrites);
    int coins = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        sqlite3_bind_text(upsert, 1, "CoinNumber", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++coins);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(MicrosecondsBetween(start, end));
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);

    const Percentiles bare = Summarize(std::move(samples));
    Report(state, bare);
    if (gOurs) {
        state.counters["ratio"] = gOurs->p50 / bare.p50;
        state.counters["ratio_p99"] = gOurs->p99 / bare.p99;
    }
}
BENCHMARK(BM_BareSqliteUpsert)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
