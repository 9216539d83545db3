/*
 * Encodes a stereo float buffer into the bytes of one Ogg Vorbis stream held in memory, and can
 * write those bytes to a file. EncodeOggVorbis checks the settings and the buffer, then uses one
 * Encoder for one sound: the constructor sets up the libvorbis and libogg states, and Encode sends
 * the headers, feeds the samples in pieces and hands the collected bytes over. WriteOggVorbis
 * encodes before it touches the disk, so rejected settings leave an existing file as it was.
 */
#include "content/sound/synth/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bramblewick {

namespace {

// libvorbis's states, each cleared on every way out.
class Encoder {
public:
    // The order matters: the analysis state is built on the filled-in info, and the block on the
    // analysis state. The destructor does not run when a constructor throws, so the failing path
    // clears by hand.
    Encoder(const OggVorbisSettings& settings) {
        vorbis_info_init(&_info);
        vorbis_comment_init(&_comment);
        if (vorbis_encode_init_vbr(&_info, 2, SYNTH_SAMPLE_RATE, settings.quality) != 0) {
            Clear();
            throw std::invalid_argument("Vorbis cannot encode at quality " + std::to_string(settings.quality));
        }
        for (const VorbisTag& tag : settings.tags) vorbis_comment_add_tag(&_comment, tag.key.c_str(), tag.value.c_str());
        vorbis_analysis_init(&_dsp, &_info);
        vorbis_block_init(&_dsp, &_block);
        ogg_stream_init(&_stream, static_cast<int>(settings.serial));
        // Set last, so Clear touches the stream, block and analysis state only once they have been
        // set up.
        _started = true;
    }
    ~Encoder() { Clear(); }
    // The libvorbis states point at one another, so a copied member would still refer to the old
    // object and be cleared twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Works once per Encoder: it ends the stream and moves the bytes out.
    std::vector<uint8_t> Encode(const StereoBuffer& buffer) {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&_dsp, &_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&_stream, &identification);
        ogg_stream_packetin(&_stream, &comments);
        ogg_stream_packetin(&_stream, &codebooks);
        // The headers stand on pages of their own, as the format asks, before the first sound.
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page) != 0) Append(page);

        // 2500 frames go in as 1024, 1024 and 452. An empty buffer skips the loop and still gets
        // its headers and its end.
        constexpr size_t PIECE = 1024;
        const size_t frames = buffer.Frames();
        for (size_t at = 0; at < frames; at += PIECE) {
            const size_t count = std::min(PIECE, frames - at);
            float** channels = vorbis_analysis_buffer(&_dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                channels[0][i] = std::clamp(buffer.left[at + i], -1.0f, 1.0f);
                channels[1][i] = std::clamp(buffer.right[at + i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&_dsp, static_cast<int>(count));
            Drain();
        }
        vorbis_analysis_wrote(&_dsp, 0);  // the end: the last page carries the exact length
        Drain();
        return std::move(_bytes);
    }

private:
    // A page only points into the stream's own memory, which later calls reuse, so its bytes are
    // copied at once.
    void Append(const ogg_page& page) {
        _bytes.insert(_bytes.end(), page.header, page.header + page.header_len);
        _bytes.insert(_bytes.end(), page.body, page.body + page.body_len);
    }

    // Takes out every block that the samples so far allow. Only filled pages leave here; a partly
    // filled one waits for the next piece.
    void Drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            while (vorbis_bitrate_flushpacket(&_dsp, &packet) != 0) {
                ogg_stream_packetin(&_stream, &packet);
                while (ogg_stream_pageout(&_stream, &page) != 0) Append(page);
            }
        }
        // The end-of-stream packet stays in the stream until it is flushed.
        if (ogg_stream_eos(&_stream) != 0) {
            while (ogg_stream_flush(&_stream, &page) != 0) Append(page);
        }
    }

    // Undoes the setup in reverse; the info goes last because the analysis state still refers to
    // it while being cleared.
    void Clear() {
        if (_started) {
            ogg_stream_clear(&_stream);
            vorbis_block_clear(&_block);
            vorbis_dsp_clear(&_dsp);
            _started = false;
        }
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }

    vorbis_info _info{};
    vorbis_comment _comment{};
    vorbis_dsp_state _dsp{};
    vorbis_block _block{};
    ogg_stream_state _stream{};
    bool _started = false;
    std::vector<uint8_t> _bytes;
};

} // namespace

std::vector<uint8_t> EncodeOggVorbis(const StereoBuffer& buffer, const OggVorbisSettings& settings) {
    // Phrased as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(settings.quality >= -0.1f && settings.quality <= 1.0f)) {
        throw std::invalid_argument("Vorbis quality " + std::to_string(settings.quality) + " is outside -0.1 to 1");
    }
    // Encode counts frames by the left channel and reads the right one at the same indices.
    if (buffer.right.size() != buffer.left.size()) throw std::invalid_argument("the two channels differ in length");
    Encoder encoder(settings);
    return encoder.Encode(buffer);
}

void WriteOggVorbis(const std::filesystem::path& path, const StereoBuffer& buffer, const OggVorbisSettings& settings) {
    const std::vector<uint8_t> bytes = EncodeOggVorbis(buffer, settings);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

uint32_t OggSerialFor(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, a platform with signed char would sign-extend bytes above 127 and give
        // another hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace bramblewick
