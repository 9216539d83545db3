#pragma once
// The fuzzed entry points of the decoders that read outside input: save packages (from the save
// file or the cloud), packed texts, the database files, the language documents and the answers of
// the cloud services.
//
// Each takes one input and returns 0. A decoder may refuse the input with its own error; anything
// else (another exception, a crash, a sanitizer report, a decoded save that does not survive being
// saved and read again) stops the program. The libFuzzer targets wrap them one each, and every
// build replays the committed seed corpus through them as ordinary tests.
#include <cstddef>
#include <cstdint>

namespace bramblewick::fuzz {

// A whole save package as read from a file or downloaded, whatever its recorded encoding.
int FuzzSavePackage(const uint8_t* data, std::size_t size);
// The first byte picks one of the eight encodings (its three low bits); the rest is the serialised
// tree that is compressed and encrypted as that encoding asks, wrapped in a package and decoded.
// This reaches the readers behind the inflation and decryption steps, which random changes to an
// encoded package rarely get through.
int FuzzSaveLayers(const uint8_t* data, std::size_t size);
// The packed text of a save tree.
int FuzzPackedText(const uint8_t* data, std::size_t size);
// One database file, read as each of the six databases.
int FuzzDatabase(const uint8_t* data, std::size_t size);
// One language document, read and loaded as the current language, with every text looked up.
int FuzzLocalization(const uint8_t* data, std::size_t size);
// An Ogg Vorbis file as the music reader takes it, as given and with its pages' checksums set again
// (OggVorbisFuzz.cpp).
int FuzzOggVorbis(const uint8_t* data, std::size_t size);
// The answers of the cloud services to one flow of the authentication, storage or database client
// (RestAnswerFuzz.cpp); built where the cloud clients are (bw_fuzz_rest_entries).
int FuzzRestAnswers(const uint8_t* data, std::size_t size);

}  // namespace bramblewick::fuzz
