// The save file over a busy mid-game alley: building the document, parsing it, and the whole
// Write and Load, once over memory (the save's own work) and once over the real file system in a
// temporary folder (with the device flushes, which depend on the disk).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "model/purro_save.h"
#include "model/save_document.h"
#include "storage/posix_save_storage.h"
#include "support/busy_alley.h"
#include "support/largest_state.h"

using namespace Zorvello;

namespace {

// Keeps files in memory; every step succeeds.
class MemoryStorage final : public ISaveStorage {
public:
    StorageResult CreateFolder(const std::string&) override { return StorageResult::Ok(); }
    bool Exists(const std::string& path) override { return files_.count(path) > 0; }
    bool IsFolder(const std::string&) override { return false; }
    StorageResult RemoveFolder(const std::string& path) override {
        return StorageResult::Failed("no folder " + path);
    }
    StorageResult ReadFile(const std::string& path, std::string& text) override {
        text = files_.at(path);
        return StorageResult::Ok();
    }
    StorageResult WriteFile(const std::string& path, std::string_view text) override {
        files_[path] = text;
        return StorageResult::Ok();
    }
    StorageResult CopyFile(const std::string& from, const std::string& to) override {
        files_[to] = files_.at(from);
        return StorageResult::Ok();
    }
    StorageResult Replace(const std::string& from, const std::string& to) override {
        files_[to] = std::move(files_.at(from));
        files_.erase(from);
        return StorageResult::Ok();
    }
    StorageResult DeleteFile(const std::string& path) override {
        files_.erase(path);
        return StorageResult::Ok();
    }

private:
    std::map<std::string, std::string> files_;
};

std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "purro-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void Document(benchmark::State& st) {
    GameState s = testing::BusyAlley();
    std::size_t bytes = 0;
    for (auto _ : st) {
        std::string doc = SaveDocument(s);
        bytes = doc.size();
        benchmark::DoNotOptimize(doc.data());
    }
    st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Document)->Unit(benchmark::kMicrosecond);

void Parse(benchmark::State& st) {
    std::string doc = SaveDocument(testing::BusyAlley());
    for (auto _ : st) {
        ParsedSave p = ParseSaveDocument(doc);
        if (!p.state) st.SkipWithError(p.error.c_str());
        benchmark::DoNotOptimize(p.state);
    }
}
BENCHMARK(Parse)->Unit(benchmark::kMicrosecond);

void WriteToMemory(benchmark::State& st) {
    MemoryStorage storage;
    PurroSave save(storage, "/data");
    GameState s = testing::BusyAlley();
    for (auto _ : st) save.Write(s, 1798000000);
}
BENCHMARK(WriteToMemory)->Unit(benchmark::kMicrosecond);

void LoadFromMemory(benchmark::State& st) {
    MemoryStorage storage;
    PurroSave save(storage, "/data");
    GameState s = testing::BusyAlley();
    save.Write(s, 1798000000);
    save.Write(s, 1798000010);
    for (auto _ : st) benchmark::DoNotOptimize(save.Load());
}
BENCHMARK(LoadFromMemory)->Unit(benchmark::kMicrosecond);

void WriteToDisk(benchmark::State& st) {
    std::string folder = TempFolder();
    if (folder.empty()) return st.SkipWithError("no temporary folder");
    PosixSaveStorage storage;
    PurroSave save(storage, folder,
                   [&](SaveLogLevel, const std::string& line) { st.SkipWithError(line.c_str()); });
    GameState s = testing::BusyAlley();
    for (auto _ : st) save.Write(s, 1798000000);
    std::filesystem::remove_all(folder);
}
BENCHMARK(WriteToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadFromDisk(benchmark::State& st) {
    std::string folder = TempFolder();
    if (folder.empty()) return st.SkipWithError("no temporary folder");
    PosixSaveStorage storage;
    PurroSave save(storage, folder);
    GameState s = testing::BusyAlley();
    save.Write(s, 1798000000);
    for (auto _ : st) benchmark::DoNotOptimize(save.Load());
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadFromDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A document with one long array of small objects under a key the reader ignores: parsing must
// stay linear in its length (the figures per element should not grow with N). Before the depth
// check became a separate pass, 1,000,000 objects took two minutes.
void ParseLongArray(benchmark::State& st) {
    std::string doc = SaveDocument(testing::BusyAlley());
    std::string extra = ",\"extra\":[";
    for (std::int64_t i = 0; i < st.range(0); ++i) extra += i ? ",{}" : "{}";
    extra += "]}";
    doc.replace(doc.size() - 1, 1, extra);
    for (auto _ : st) benchmark::DoNotOptimize(ParseSaveDocument(doc));
    st.SetComplexityN(st.range(0));
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(ParseLongArray)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The worst start a valid save can cause: the largest document the bounds let through (2,015
// cats, 500 boxes, 8,000 junk piles, 64 fighting rivals, 14,000 loads; see largest_state.h),
// saved 30 days ago; and the same with no rival and the smallest boxes and junk, every cat out at
// work. Read, validated and caught up, as the game does before its first frame.
void StartFromTheLargestSave(benchmark::State& st) {
    const ContentCatalog catalog = testing::CatalogFile(PURRO_CATALOG_FILE);
    const bool atWork = st.range(0) == 0;  // no rival, and boxes and junk any cat takes on
    PurroModel largest = testing::LargestValidModel(catalog, atWork);
    if (atWork) largest.S.rivals.clear();
    const std::string doc = SaveDocument(largest.S);
    double worked = 0;
    for (auto _ : st) {
        ParsedSave p = ParseSaveDocument(doc);
        if (!p.state) return st.SkipWithError(p.error.c_str());
        PurroModel m(catalog, std::move(p.state));
        m.CatchUp(2592000);
        worked = m.LastCatchUp.worked;
        benchmark::DoNotOptimize(m.S.time);
    }
    st.counters["bytes"] = static_cast<double>(doc.size());
    st.counters["worked_s"] = worked;
}
BENCHMARK(StartFromTheLargestSave)
    ->ArgName("rivals")
    ->Arg(64)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A hostile document just under the loader's cap: the busy alley with 130,000 fighting rivals
// written compactly (3.0 MB), saved 30 days ago. Before the lists were bounded such a start took
// seconds; now the rivals beyond the bound are dropped as the state is validated.
void StartFromAHostileSave(benchmark::State& st) {
    const ContentCatalog catalog = testing::BusyCatalog();
    GameState s = testing::BusyAlley();
    s.rivals.clear();
    std::string doc = SaveDocument(s);
    std::string rivals = "\"rivals\":[";
    const std::string rival = "{\"state\":3,\"target\":" + std::to_string(s.helpers[0].id) + "}";
    for (int i = 0; i < 130000; ++i) rivals += (i ? "," : "") + rival;
    doc.replace(doc.find("\"rivals\":[]"), 11, rivals + "]");
    for (auto _ : st) {
        ParsedSave p = ParseSaveDocument(doc);
        if (!p.state) return st.SkipWithError(p.error.c_str());
        PurroModel m(catalog, std::move(p.state));
        m.CatchUp(2592000);
        benchmark::DoNotOptimize(m.S.time);
    }
    st.counters["bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(StartFromAHostileSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
