// Every build replays the committed seed corpus of each fuzz target through its entry point, so the
// inputs that once found a fault, and the real files the fuzzers start from, keep being checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MergeElementDescriptors.h"
#include "fuzz/FuzzEntries.h"
#include "data/databases/MergeElementsDescriptorsDB.h"

namespace bramblewick::fuzz {
namespace {

using Entry = int (*)(const uint8_t*, std::size_t);

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void ReplayFiles(const std::vector<std::filesystem::path>& files, Entry entry) {
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = ReadBytes(file);
        // libFuzzer never hands over a null pointer, even for an empty input.
        static const uint8_t empty = 0;
        const auto* data = bytes.empty() ? &empty : reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_EQ(entry(data, bytes.size()), 0);
    }
}

void Replay(const std::string& target, Entry entry) {
    const std::vector<std::filesystem::path> files = FilesIn(std::filesystem::path(BW_FUZZ_CORPUS_DIR) / target);
    ASSERT_FALSE(files.empty()) << "no seed inputs for " << target;
    ReplayFiles(files, entry);
}

struct Target {
    const char* _name;
    Entry _entry;
};

const Target TARGETS[] = {
    {"save_package", FuzzSavePackage}, {"save_layers", FuzzSaveLayers}, {"packed_text", FuzzPackedText},
    {"database", FuzzDatabase},        {"localization", FuzzLocalization},
    {"rest_answers", FuzzRestAnswers}, {"ogg_vorbis", FuzzOggVorbis},
};

TEST(FuzzCorpus, SavePackage) { Replay("save_package", FuzzSavePackage); }
TEST(FuzzCorpus, SaveLayers) { Replay("save_layers", FuzzSaveLayers); }
TEST(FuzzCorpus, PackedText) { Replay("packed_text", FuzzPackedText); }
TEST(FuzzCorpus, Database) { Replay("database", FuzzDatabase); }
TEST(FuzzCorpus, Localization) { Replay("localization", FuzzLocalization); }
TEST(FuzzCorpus, RestAnswers) { Replay("rest_answers", FuzzRestAnswers); }
TEST(FuzzCorpus, OggVorbis) { Replay("ogg_vorbis", FuzzOggVorbis); }

// Every input that once found a fault, through its target's entry: reproducers/<target>/.
TEST(FuzzReproducers, EveryInputPassesItsEntry) {
    for (const Target& target : TARGETS) {
        ReplayFiles(FilesIn(std::filesystem::path(BW_FUZZ_REPRODUCERS_DIR) / target._name), target._entry);
    }
}

// The sound behaviour for each reproducer (reproducers/README.md), beyond passing its entry.

// A data file's hard-currency factor so large that factor * level leaves the int range: the price is
// capped, never negative (and never undefined behaviour, which the sanitizer builds stop on).
TEST(FuzzReproducers, HugeHardCurrencyFactorGivesNoNegativePrice) {
    const auto file = std::filesystem::path(BW_FUZZ_REPRODUCERS_DIR) / "database/hard-currency-cost-overflow.json";
    MergeElementsDescriptorsDB record;
    ReadDatabaseRecord(nlohmann::json::parse(ReadBytes(file)), record);
    MergeElementDescriptors descriptors;
    descriptors.Init(record._data._generalProperties);
    for (const MergeElementDescriptor& descriptor : descriptors.GetDescriptors()) {
        EXPECT_GE(descriptor._hardCurrecyCost, 0) << "level " << descriptor._level;
        if (descriptor._type == MergeElementDescriptor::Element && descriptor._level > 0) {
            EXPECT_EQ(descriptor._hardCurrecyCost, std::numeric_limits<int32_t>::max()) << "level " << descriptor._level;
        }
    }
}

}  // namespace
}  // namespace bramblewick::fuzz
