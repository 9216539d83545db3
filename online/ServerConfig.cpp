/*
 * Converts the configuration to and from JSON, reading all or nothing: one bad value rejects the
 * whole text, while unknown keys are ignored.
 */
#include "online/ServerConfig.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace bramblewick {

std::optional<ServerConfig> ServerConfig::FromJsonText(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;

    ServerConfig config;
    if (const auto it = json.find("encodingType"); it != json.end()) {
        // Compared as 64 bits before narrowing; a direct cast would turn 4294967296 into 0, a
        // valid-looking encoding.
        if (!it->is_number_unsigned() || it->get<uint64_t>() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
        config.encodingType = static_cast<uint32_t>(it->get<uint64_t>());
    }
    if (const auto it = json.find("uploadBloquedInSeconds"); it != json.end()) {
        // Whole and fractional numbers both pass, so 300 and 0.5 are fine, as is 0.
        if (!it->is_number()) return std::nullopt;
        const double seconds = it->get<double>();
        if (!std::isfinite(seconds) || seconds < 0.0) return std::nullopt;
        config.uploadBloquedInSeconds = seconds;
    }
    return config;
}

std::string ServerConfig::ToJsonText() const {
    nlohmann::ordered_json json;
    json["encodingType"] = encodingType;
    json["uploadBloquedInSeconds"] = uploadBloquedInSeconds;
    return json.dump();
}

}  // namespace bramblewick
