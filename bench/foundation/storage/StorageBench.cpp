// Save codec and save file throughput on a large game-like tree (about 50,000 values, 2 MB encoded),
// side by side with msgpack-cxx encoding and decoding the same tree in its own object model.
// Counters: "MB/s" of each codec's own encoded bytes and "values/s" (directly comparable), and
// "new/iter", the operator-new blocks one iteration takes (buffers taken with malloc, such as the
// writer's output, a decoded run's text block and msgpack's zone chunks, are not counted).
// The Paired benchmarks run the two codecs in turns and give the median ratio of their times.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <msgpack.hpp>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "MsgpackReference.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageReader.h"
#include "foundation/storage/StorageWriter.h"

namespace {

using kor::Decimal;
using kor::StorageKind;
using kor::StorageList;
using kor::StorageMap;
using kor::StorageMapPtr;
using kor::StorageValue;

std::string Text(std::size_t length, std::uint32_t seed) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _";
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i) {
        seed = seed * 1664525u + 1013904223u;
        text[i] = letters[(seed >> 24) % (sizeof letters - 1)];
    }
    return text;
}

// Islands of buildings with repeated keys, unique identifiers, names and texts (and some repeated
// ones), numbers of several kinds, decimals, timestamps and small lists: the shape of a late game's
// save.
// Nine islands make about 2 MB; `islandCount` scales the tree.
StorageMapPtr BuildTree(int islandCount = 9) {
    auto root = std::make_shared<StorageMap>();
    auto islands = std::make_shared<StorageList>();
    std::uint32_t seed = 1;
    for (int island = 0; island < islandCount; ++island) {
        auto islandMap = std::make_shared<StorageMap>();
        islandMap->Set("IslandId", StorageValue(std::int32_t{island}));
        auto buildings = std::make_shared<StorageList>();
        for (int b = 0; b < 178; ++b) {
            auto building = std::make_shared<StorageMap>();
            building->Set("Type", StorageValue("Building" + std::to_string(b % 40)));
            building->Set("Id", StorageValue(Text(36, ++seed)));
            building->Set("Name", StorageValue(Text(48, ++seed)));
            building->Set("Description", StorageValue(Text(600, ++seed)));
            building->Set("U", StorageValue(std::int32_t{b % 64}));
            building->Set("V", StorageValue(std::int32_t{b / 64}));
            building->Set("Level", StorageValue(std::uint8_t(b % 10)));
            building->Set("Rotation", StorageValue(std::int16_t(b % 4)));
            building->Set("Started", StorageValue(std::int64_t{638000000000000000} + b));
            building->Set("Profit", StorageValue(Decimal::FromBits(12345u + static_cast<std::uint32_t>(b), 0, 0, false, 2)));
            building->Set("Progress", StorageValue(b / 177.0));
            building->Set("Speed", StorageValue(1.5f));
            building->Set("Active", StorageValue(b % 3 == 0));
            building->Set("Key", StorageValue(char16_t(u'A' + b % 26)));
            auto tags = std::make_shared<StorageList>();
            for (int t = 0; t < 15; ++t) tags->push_back(StorageValue(t % 3 == 0 ? "tag" + std::to_string((b + t) % 12) : Text(40, ++seed)));
            building->Set("Tags", StorageValue(tags));
            buildings->push_back(StorageValue(building));
        }
        islandMap->Set("Buildings", StorageValue(buildings));
        islands->push_back(StorageValue(islandMap));
    }
    root->Set("Islands", StorageValue(islands));
    return root;
}

std::size_t CountValues(const StorageValue& value) {
    std::size_t count = 1;
    if (const StorageMap* map = value.AsDictionary())
        for (const auto& entry : *map) count += CountValues(entry.Value);
    if (const StorageList* list = value.AsList())
        for (const StorageValue& item : *list) count += CountValues(item);
    return count;
}

struct Fixture {
    StorageMapPtr tree = BuildTree();
    std::vector<std::uint8_t> bytes = kor::StorageWriter::Encode(StorageValue(tree));
    std::size_t values = CountValues(StorageValue(tree));
};

const Fixture& Data() {
    static const Fixture fixture;
    return fixture;
}

// One run of our codec: the benchmarks below time these.
void EncodeWithOurs(const StorageValue& tree) {
    kor::StorageWriter writer;
    writer.SerializeObject(tree);
    benchmark::DoNotOptimize(writer.Data().data());
}

void DecodeWithOurs(const std::vector<std::uint8_t>& bytes) {
    StorageValue tree = kor::StorageReader::Decode(bytes);
    benchmark::DoNotOptimize(tree.AsDictionary());
}

void Report(benchmark::State& state, std::size_t bytes, std::uint64_t allocationsBefore) {
    auto iterations = static_cast<double>(state.iterations());
    state.counters["new/iter"] =
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) / iterations;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["MB/s"] = benchmark::Counter(iterations * static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["values/s"] =
        benchmark::Counter(iterations * static_cast<double>(Data().values), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["values"] = static_cast<double>(Data().values);
}

void BM_StorageEncode(benchmark::State& state) {
    const Fixture& data = Data();
    StorageValue tree(data.tree);
    std::uint64_t allocations = engine::bench::AllocationCount();
    for (auto _ : state) EncodeWithOurs(tree);
    Report(state, data.bytes.size(), allocations);
}
BENCHMARK(BM_StorageEncode)->Unit(benchmark::kMillisecond);

void BM_StorageDecode(benchmark::State& state) {
    const Fixture& data = Data();
    std::uint64_t allocations = engine::bench::AllocationCount();
    for (auto _ : state) DecodeWithOurs(data.bytes);
    Report(state, data.bytes.size(), allocations);
}
BENCHMARK(BM_StorageDecode)->Unit(benchmark::kMillisecond);

long MinorPageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Decoding trees of about 1, 4 and 16 MB: the time per megabyte must stay the same (the arena and
// text block of each run come from memory the allocator can hand out again, not fresh pages).
void BM_StorageDecodeBySize(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    const StorageMapPtr tree = BuildTree(megabytes * 9 / 2);
    const std::vector<std::uint8_t> bytes = kor::StorageWriter::Encode(StorageValue(tree));
    const long faultsBefore = MinorPageFaults();
    for (auto _ : state) DecodeWithOurs(bytes);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["faults/iter"] = static_cast<double>(MinorPageFaults() - faultsBefore) / iterations;
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(iterations * static_cast<double>(bytes.size()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StorageDecodeBySize)->ArgName("MB")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The same tree as a save load leaves it (what the next save writes): its long strings in the
// block of their decoding run, its dictionaries' entries in the run's arena.
void BM_StorageEncodeDecodedTree(benchmark::State& state) {
    const Fixture& data = Data();
    StorageValue tree = kor::StorageReader::Decode(data.bytes);
    std::uint64_t allocations = engine::bench::AllocationCount();
    for (auto _ : state) EncodeWithOurs(tree);
    Report(state, data.bytes.size(), allocations);
}
BENCHMARK(BM_StorageEncodeDecodedTree)->Unit(benchmark::kMillisecond);

// A string copied into the zone, as msgpack's own reader leaves one. (Read with Text(): AsString
// would turn each of our tree's strings into a std::string of its own, and the Storage benchmarks
// would then measure another tree than the one built.)
msgpack::object ZoneString(std::string_view text, msgpack::zone& zone) {
    msgpack::object object;
    object.type = msgpack::type::STR;
    object.via.str.size = static_cast<std::uint32_t>(text.size());
    char* bytes = static_cast<char*>(zone.allocate_no_align(text.size()));
    std::memcpy(bytes, text.data(), text.size());
    object.via.str.ptr = bytes;
    return object;
}

// The same tree in msgpack's object model: decimals as a 16-byte extension, chars as integers.
msgpack::object ToMsgpack(const StorageValue& value, msgpack::zone& zone) {
    switch (value.Kind()) {
        case StorageKind::Null: return msgpack::object();
        case StorageKind::Dictionary: {
            const StorageMap& map = *value.AsDictionary();
            msgpack::object object;
            object.type = msgpack::type::MAP;
            object.via.map.size = static_cast<std::uint32_t>(map.Size());
            object.via.map.ptr = static_cast<msgpack::object_kv*>(
                zone.allocate_align(sizeof(msgpack::object_kv) * map.Size(), MSGPACK_ZONE_ALIGNOF(msgpack::object_kv)));
            std::size_t i = 0;
            for (const auto& entry : map) {
                object.via.map.ptr[i].key = ZoneString(entry.Key(), zone);
                object.via.map.ptr[i].val = ToMsgpack(entry.Value, zone);
                ++i;
            }
            return object;
        }
        case StorageKind::List:
        case StorageKind::Array: {
            const kor::storage_detail::SequenceBase& items =
                value.Kind() == StorageKind::List ? static_cast<const kor::storage_detail::SequenceBase&>(*value.AsList())
                                                  : static_cast<const kor::storage_detail::SequenceBase&>(*value.AsArray());
            msgpack::object object;
            object.type = msgpack::type::ARRAY;
            object.via.array.size = static_cast<std::uint32_t>(items.size());
            object.via.array.ptr = static_cast<msgpack::object*>(
                zone.allocate_align(sizeof(msgpack::object) * items.size(), MSGPACK_ZONE_ALIGNOF(msgpack::object)));
            for (std::size_t i = 0; i < items.size(); ++i) object.via.array.ptr[i] = ToMsgpack(items[i], zone);
            return object;
        }
        case StorageKind::String: return ZoneString(*value.Text(), zone);
        case StorageKind::Bool: return msgpack::object(*value.TryGet<bool>());
        case StorageKind::Char: return msgpack::object(static_cast<std::uint16_t>(*value.TryGet<char16_t>()));
        case StorageKind::Float: return msgpack::object(*value.TryGet<float>());
        case StorageKind::Double: return msgpack::object(*value.TryGet<double>());
        case StorageKind::SByte: return msgpack::object(*value.TryGet<std::int8_t>());
        case StorageKind::Byte: return msgpack::object(*value.TryGet<std::uint8_t>());
        case StorageKind::Short: return msgpack::object(*value.TryGet<std::int16_t>());
        case StorageKind::UShort: return msgpack::object(*value.TryGet<std::uint16_t>());
        case StorageKind::Int: return msgpack::object(*value.TryGet<std::int32_t>());
        case StorageKind::UInt: return msgpack::object(*value.TryGet<std::uint32_t>());
        case StorageKind::Long: return msgpack::object(*value.TryGet<std::int64_t>());
        case StorageKind::ULong: return msgpack::object(*value.TryGet<std::uint64_t>());
        case StorageKind::Decimal: {
            const Decimal& number = *value.TryGet<Decimal>();
            std::uint32_t words[4] = {number.Lo(), number.Mid(), number.Hi(),
                                      static_cast<std::uint32_t>(number.Scale()) << 16};
            msgpack::object object;
            object.type = msgpack::type::EXT;
            object.via.ext.size = 16;
            char* payload = static_cast<char*>(zone.allocate_align(17));
            payload[0] = 1;  // extension type
            std::memcpy(payload + 1, words, 16);
            object.via.ext.ptr = payload;
            return object;
        }
    }
    return msgpack::object();
}

struct MsgpackFixture {
    msgpack::zone zone;
    msgpack::object tree = ToMsgpack(StorageValue(Data().tree), zone);
    msgpack::sbuffer bytes;
    MsgpackFixture() { engine::bench::MsgpackEncode(tree, bytes); }
};

const MsgpackFixture& MsgpackData() {
    static const MsgpackFixture fixture;
    return fixture;
}

void EncodeWithMsgpack() {
    msgpack::sbuffer buffer;
    engine::bench::MsgpackEncode(MsgpackData().tree, buffer);
    benchmark::DoNotOptimize(buffer.data());
}

void DecodeWithMsgpack() {
    const msgpack::sbuffer& bytes = MsgpackData().bytes;
    msgpack::object_handle handle = engine::bench::MsgpackDecode(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(handle.get().via.map.size);
}

void BM_MsgpackEncode(benchmark::State& state) {
    const MsgpackFixture& data = MsgpackData();
    std::uint64_t allocations = engine::bench::AllocationCount();
    for (auto _ : state) EncodeWithMsgpack();
    Report(state, data.bytes.size(), allocations);
}
BENCHMARK(BM_MsgpackEncode)->Unit(benchmark::kMillisecond);

void BM_MsgpackDecode(benchmark::State& state) {
    const MsgpackFixture& data = MsgpackData();
    std::uint64_t allocations = engine::bench::AllocationCount();
    for (auto _ : state) DecodeWithMsgpack();
    Report(state, data.bytes.size(), allocations);
}
BENCHMARK(BM_MsgpackDecode)->Unit(benchmark::kMillisecond);

// Our codec and msgpack in pairs: one run of each, every iteration, in turns. On a shared machine
// both drift by more than the gap between them from one moment to the next, while the two runs of
// a pair meet the same conditions: so the median of the pairs' ratios is the steadiest comparison.
// Counter "ours/msgpack": below 1, ours is the faster. The time reported is ours.
// "warm:0": each run finds the caches as the other codec left them, as a save in the game finds
// a tree the frames in between pushed out. "warm:1": each timed run follows an untimed one of the
// same codec, as in the benchmarks above, which repeat one codec on a tree the caches hold.
template <class Ours, class Theirs>
void Paired(benchmark::State& state, Ours ours, Theirs theirs) {
    bool warm = state.range(0) != 0;
    auto timed = [warm](auto& run) {
        if (warm) run();
        auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        // The order alternates, so that neither always runs in the caches the other left.
        double mine = 0;
        double reference = 0;
        if (ratios.size() % 2 == 0) {
            mine = timed(ours);
            reference = timed(theirs);
        } else {
            reference = timed(theirs);
            mine = timed(ours);
        }
        state.SetIterationTime(mine);
        ratios.push_back(mine / reference);
    }
    if (ratios.empty()) return;
    auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    state.counters["ours/msgpack"] = *middle;
}

void BM_PairedEncode(benchmark::State& state) {
    StorageValue tree(Data().tree);
    (void)MsgpackData();
    Paired(state, [&] { EncodeWithOurs(tree); }, EncodeWithMsgpack);
}
BENCHMARK(BM_PairedEncode)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PairedEncodeDecodedTree(benchmark::State& state) {
    StorageValue tree = kor::StorageReader::Decode(Data().bytes);
    (void)MsgpackData();
    Paired(state, [&] { EncodeWithOurs(tree); }, EncodeWithMsgpack);
}
BENCHMARK(BM_PairedEncodeDecodedTree)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Our encoder paired with itself: the ratio reads 1 when neither place in a pair has the better
// of the conditions (the check on the pairs above).
void BM_PairedControl(benchmark::State& state) {
    StorageValue tree(Data().tree);
    auto ours = [&] { EncodeWithOurs(tree); };
    Paired(state, ours, ours);
}
BENCHMARK(BM_PairedControl)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PairedDecode(benchmark::State& state) {
    const Fixture& data = Data();
    (void)MsgpackData();
    Paired(state, [&] { DecodeWithOurs(data.bytes); }, DecodeWithMsgpack);
}
BENCHMARK(BM_PairedDecode)->ArgName("warm")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A full save to disk: serialize handlers, encode, write the temporary file, fsync, rename, folder sync.
void BM_StorageControllerSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kor5-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    std::string folder = ::mkdtemp(buffer.data());
    kor::StorageController::Initialize(folder + "/Storage");
    kor::StorageController::GameRoot().InternalDictionary()->Set("Islands", *Data().tree->Find("Islands"));
    std::uint64_t allocations = engine::bench::AllocationCount();
    for (auto _ : state) {
        if (!kor::StorageController::Save()) state.SkipWithError("the save failed");
    }
    Report(state, Data().bytes.size(), allocations);
    kor::StorageController::Shutdown();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StorageControllerSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame's share of an autosave: serialize handlers, bookkeeping and encoding into the bytes that
// the save worker then writes. Only the hand-over is timed; the worker's write is waited for outside
// the timed part, so that each iteration starts with an idle worker (target: under 3 ms for 2 MB).
void BM_AutosaveMainThread(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kor5-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    std::string folder = ::mkdtemp(buffer.data());
    kor::StorageController::Initialize(folder + "/Storage");
    kor::StorageController::GameRoot().InternalDictionary()->Set("Islands", *Data().tree->Find("Islands"));
    std::uint64_t allocations = engine::bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool handedOver = kor::StorageController::SaveInBackground();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!handedOver) state.SkipWithError("the save was not handed over");
        kor::StorageController::WaitForSaves();
    }
    Report(state, Data().bytes.size(), allocations);
    kor::StorageController::Shutdown();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AutosaveMainThread)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
