// Peak memory of loading a hostile save: packages made to reach the size caps (a 16 MiB file, or a
// small compressed one that inflates to 16 MiB) with a tree nested as deep as the text allows, with
// lists and objects of millions of entries, or with texts that make every step of the pipeline hold
// megabytes. Each is loaded from a save folder the way the game loads its save at start-up; the
// figure is the most heap the load held at once beyond what was held before it (every allocation
// through operator new, counted by the replacements below; zlib's and OpenSSL's own few kilobytes
// are not counted).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

#include "persistence/Compressor.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/Encryptor.h"
#include "persistence/GameDataPackageLoader.h"

namespace {

std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};

// Out of line, so that the compiler never pairs a free() here with an operator new it inlined.
[[gnu::noinline]] void* CountedAllocation(std::size_t size) noexcept {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) return nullptr;
    const std::size_t live = g_liveBytes.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    std::size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

[[gnu::noinline]] void CountedRelease(void* block) noexcept {
    if (block == nullptr) return;
    g_liveBytes.fetch_sub(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = CountedAllocation(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* block) noexcept { CountedRelease(block); }
void operator delete[](void* block) noexcept { CountedRelease(block); }
void operator delete(void* block, std::size_t) noexcept { CountedRelease(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedRelease(block); }

namespace bramblewick {
namespace {

constexpr std::size_t CAP = DeploymentSettings::DEFAULT_MAX_SAVE_BYTES;

// Texts of save trees that fill `size` bytes.
std::string DeepNesting(std::size_t size) {
    const std::string head = R"({"_gameSpecificData":{"_unknown":)";
    const std::size_t depth = (size - head.size() - 2) / 2;
    return head + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

std::string LongList(std::size_t size, const std::string& head, const std::string& item, const std::string& tail) {
    std::string text = head;
    const std::size_t count = (size - head.size() - tail.size()) / (item.size() + 1);
    text.reserve(size);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += item;
    }
    return text + tail;
}

std::string ManyPurchases(std::size_t size) {
    return LongList(size, R"({"_gameSpecificData":{"_storeSaveData":{"_amountPurchases":[)", "0", "]}}}");
}

std::string ManyElements(std::size_t size) {
    return LongList(size, R"({"_gameSpecificData":{"_mergeElementsRuntime":{"_elements":[)", "{}", "]}}}");
}

std::string ManyMembers(std::size_t size) {
    const std::string head = R"({"_gameSpecificData":{"_unknown":{)";
    std::string text = head;
    text.reserve(size);
    for (std::size_t i = 0; text.size() + 24 < size; ++i) {
        if (i > 0) text += ',';
        text += '"' + std::to_string(i) + "\":0";
    }
    return text + "}}}";
}

// An unknown member holding letters drawn from the first `letters` of the alphabet: the fewer, the
// better the text compresses.
std::string RandomText(std::size_t size, unsigned letters) {
    const std::string head = R"({"_gameSpecificData":{"_unknown":")";
    std::string text = head;
    text.reserve(size);
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    while (text.size() + 4 < size) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        text += static_cast<char>('a' + (state >> 33) % letters);
    }
    return text + "\"}}";
}

// The packed form of a tree whose warehouse claims as many slots as the text holds.
std::string PackedManySlots(std::size_t size) {
    const std::string head = "1|1|10|0|0|0|0|";
    const std::string slot = "|0|0|-1|-1";
    const std::size_t count = (size - head.size() - 64) / slot.size();
    std::string text = head + std::to_string(count);
    text.reserve(size);
    for (std::size_t i = 0; i < count; ++i) text += slot;
    return text + "|0|0|0;0|0|0|0|0|0|0|0|0";
}

// A packed text that is an ordinary save followed by values nobody reads, which are ignored.
std::string PackedWithTrailingValues(std::size_t size) {
    std::string text = "1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|0|0|0";
    text.reserve(size);
    while (text.size() + 2 < size) text += "|0";
    return text;
}

std::string Package(uint32_t encoding, const std::string& gameData, bool asObject) {
    const std::string head = R"({"email":"no email","encondingType":)" + std::to_string(encoding) + R"(,"gameData":)";
    return head + (asObject ? gameData : '"' + gameData + '"') + "}";
}

// A file of at most the cap: the package around the tree takes a few bytes of it.
constexpr std::size_t PLAIN_TREE = CAP - 64;

enum class Case {
    DeepNestingInPlainPackage,
    DeepNestingCompressed,
    ManyPurchasesCompressed,
    ManyElementsCompressed,
    ManyMembersCompressed,
    ManySlotsPackedCompressed,
    ManySlotsPackedPlain,
    RandomTextCompressed,
    RandomTextCompressedEncrypted,
    EscapedPackedTextPlain,
};

std::string HostilePackage(Case which) {
    switch (which) {
        case Case::DeepNestingInPlainPackage:
            return Package(0, DeepNesting(PLAIN_TREE), true);
        case Case::DeepNestingCompressed:
            return Package(2, Compressor::CompressDeflate(DeepNesting(CAP)), false);
        case Case::ManyPurchasesCompressed:
            return Package(2, Compressor::CompressDeflate(ManyPurchases(CAP)), false);
        case Case::ManyElementsCompressed:
            return Package(2, Compressor::CompressDeflate(ManyElements(CAP)), false);
        case Case::ManyMembersCompressed:
            return Package(2, Compressor::CompressDeflate(ManyMembers(CAP)), false);
        case Case::ManySlotsPackedCompressed:
            return Package(3, Compressor::CompressDeflate(PackedManySlots(CAP)), false);
        case Case::ManySlotsPackedPlain:
            return Package(1, PackedManySlots(PLAIN_TREE), false);
        case Case::RandomTextCompressed:
            // Deflates to about a quarter of the cap: the inflated text outgrows its first guess.
            return Package(2, Compressor::CompressDeflate(RandomText(CAP, 4)), false);
        case Case::RandomTextCompressedEncrypted:
            // A file near the cap, and every step of the pipeline holds a text of several megabytes.
            return Package(6, Encryptor::EncryptString(DeploymentSettings()._saveEncryptionKey,
                                                       Compressor::CompressDeflate(RandomText(CAP / 16 * 15, 16))),
                           false);
        case Case::EscapedPackedTextPlain:
            // One escape, and the whole text is decoded into a copy.
            return Package(1, "\\u0031" + PackedWithTrailingValues(PLAIN_TREE).substr(1), false);
    }
    return {};
}

void BM_HostileLoad(benchmark::State& state, Case which) {
    const std::string package = HostilePackage(which);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bw-bench-hostile-" + std::to_string(::getpid()));
    const DeploymentSettings settings;
    double peakMiB = 0.0;
    bool refused = false;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameDataPackageLoader loader(folder, settings._maxSaveFileBytes);
        std::ofstream(loader.GetSaveDataFilePath(), std::ios::binary) << package;
        state.ResumeTiming();

        const std::size_t before = g_liveBytes.load();
        g_peakBytes.store(before);
        GameDataPackageLoader::LoadResult result = loader.Load(settings, 1);
        refused = result._data == nullptr;
        result = {};
        peakMiB = static_cast<double>(g_peakBytes.load() - before) / (1024.0 * 1024.0);
    }
    std::filesystem::remove_all(folder);
    state.counters["peak_MiB"] = peakMiB;
    state.counters["refused"] = refused ? 1.0 : 0.0;
    state.counters["file_bytes"] = static_cast<double>(package.size());
}

#define HOSTILE(name) \
    BENCHMARK_CAPTURE(BM_HostileLoad, name, Case::name)->Iterations(1)->Unit(benchmark::kMillisecond)
HOSTILE(DeepNestingInPlainPackage);
HOSTILE(DeepNestingCompressed);
HOSTILE(ManyPurchasesCompressed);
HOSTILE(ManyElementsCompressed);
HOSTILE(ManyMembersCompressed);
HOSTILE(ManySlotsPackedCompressed);
HOSTILE(ManySlotsPackedPlain);
HOSTILE(RandomTextCompressed);
HOSTILE(RandomTextCompressedEncrypted);
HOSTILE(EscapedPackedTextPlain);

}  // namespace
}  // namespace bramblewick

BENCHMARK_MAIN();
