#pragma once
// Settings the game takes from the cloud at start-up, so they can change without a release.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bramblewick {

struct ServerConfig {
    // Bit set of the encoding steps of new saves: 1 packed, 2 compressed, 4 encrypted.
    uint32_t encodingType = 0;
    // Seconds during which a new cloud upload is held back after an upload.
    double uploadBloquedInSeconds = 300.0;

    // {"encodingType": 7, "uploadBloquedInSeconds": 300}; an absent key keeps its default. None when
    // the text is not such an object, or a value is of the wrong kind or out of range (a negative
    // hold-back, an encoding beyond 32 bits).
    static std::optional<ServerConfig> FromJsonText(std::string_view text);
    std::string ToJsonText() const;
};

}  // namespace bramblewick
