#pragma once
// The one error every failed decoding of a save ends in. It names the step that failed, so the save
// tool and the diagnostics can say where a damaged file broke.
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramblewick {

enum class DecodeStep { Json, Base64, Decryption, Inflation, Unpacking, File };

class SaveDataDecodeError : public std::runtime_error {
public:
    SaveDataDecodeError(DecodeStep step, const std::string& reason)
        : std::runtime_error(std::string(StepName(step)) + ": " + reason), _step(step), _reason(reason) {}

    DecodeStep GetStep() const { return _step; }
    const std::string& GetReason() const { return _reason; }

    static std::string_view StepName(DecodeStep step) {
        switch (step) {
            case DecodeStep::Json:
                return "JSON";
            case DecodeStep::Base64:
                return "Base64";
            case DecodeStep::Decryption:
                return "decryption";
            case DecodeStep::Inflation:
                return "inflation";
            case DecodeStep::Unpacking:
                return "unpacking";
            case DecodeStep::File:
                return "file";
        }
        return "unknown";
    }

    // Outside text quoted in a message: short, and without control characters that could garble a
    // terminal or a log line.
    static std::string Quote(std::string_view text) {
        constexpr std::size_t MAX_SHOWN = 24;
        std::string out = "\"";
        for (std::size_t i = 0; i < text.size() && i < MAX_SHOWN; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            out += (c >= 0x20 && c < 0x7f && c != '"') ? static_cast<char>(c) : '?';
        }
        if (text.size() > MAX_SHOWN) out += "...";
        return out + "\"";
    }

    // A message from a parser, which may quote damaged input, made safe to print.
    static std::string Printable(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        for (const char ch : text) {
            const unsigned char c = static_cast<unsigned char>(ch);
            out += (c >= 0x20 && c < 0x7f) ? ch : '?';
        }
        return out;
    }

private:
    DecodeStep _step;
    std::string _reason;
};

}  // namespace bramblewick
