#pragma once
// Small sound files made in memory: a PCM WAV of a given length and format, and the pages of an
// Ogg Vorbis stream that carry what a length reader looks at (checksums and audio left out).
#include <cstdint>
#include <string>
#include <string_view>

namespace audio_tests {

inline void PutU16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
inline void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}
inline void PutU64(std::string& out, std::uint64_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
    PutU32(out, static_cast<std::uint32_t>(v >> 32));
}

inline void PutChunk(std::string& out, std::string_view id, const std::string& body) {
    out += id;
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2 == 1) out += '\0';
}

struct WaveFormat {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
};

// `frames` frames of silence; `extra` (an odd-sized chunk) goes before "fmt " when set, as
// writers that put a "LIST" chunk first do.
inline std::string Wave(std::uint32_t frames, WaveFormat f = {}, bool extra = false,
                        std::uint32_t claimedFrames = 0) {
    const std::uint32_t block = static_cast<std::uint32_t>(f.channels * f.bits / 8);
    std::string fmt;
    PutU16(fmt, 1);
    PutU16(fmt, static_cast<std::uint32_t>(f.channels));
    PutU32(fmt, static_cast<std::uint32_t>(f.rate));
    PutU32(fmt, static_cast<std::uint32_t>(f.rate) * block);
    PutU16(fmt, block);
    PutU16(fmt, static_cast<std::uint32_t>(f.bits));
    std::string body = "WAVE";
    if (extra) PutChunk(body, "LIST", "INFOISFTsox");  // 11 bytes: padded to 12
    PutChunk(body, "fmt ", fmt);
    body += "data";
    PutU32(body, (claimedFrames ? claimedFrames : frames) * block);
    body += std::string(static_cast<std::size_t>(frames) * block, '\0');
    std::string out = "RIFF";
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

inline std::string OggPage(std::uint32_t serial, std::uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';  // version
    page += '\0';  // type
    PutU64(page, granule);
    PutU32(page, serial);
    PutU32(page, 0);  // sequence
    PutU32(page, 0);  // checksum, not read
    page += static_cast<char>(1);
    page += static_cast<char>(packet.size());
    return page + packet;
}

inline std::string VorbisIdentification(std::uint32_t rate) {
    std::string p = "\x01vorbis";
    PutU32(p, 0);  // version
    p += static_cast<char>(2);
    PutU32(p, rate);
    PutU32(p, 0);
    PutU32(p, 128000);
    PutU32(p, 0);
    p += static_cast<char>(0xb8);
    p += static_cast<char>(1);
    return p;
}

// A stream of `samples` samples at `rate`: the identification page, a page of audio, the last
// page carrying the sample count.
inline std::string Vorbis(std::uint64_t samples, std::uint32_t rate = 44100, std::uint32_t serial = 7) {
    return OggPage(serial, 0, VorbisIdentification(rate)) + OggPage(serial, samples / 2, std::string(200, 'a')) +
           OggPage(serial, samples, std::string(100, 'b'));
}

}  // namespace audio_tests
