#include "engine/audio/SoundFileProbe.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t U64(const unsigned char* p) { return U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32; }

bool Read(std::ifstream& in, unsigned char* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

bool Starts(const unsigned char* p, std::string_view tag) { return std::memcmp(p, tag.data(), tag.size()) == 0; }

// An Ogg page header is 27 bytes: "OggS", version, type, granule position (8), serial (4),
// sequence (4), checksum (4), segment count; the segment table follows.
constexpr std::size_t kPageHeader = 27;
// The tail searched for the last page; Ogg pages are at most 65 307 bytes.
constexpr std::streamoff kTailBytes = 65536 + 4096;

// Walks the chunks for "fmt " (bytes per second) and "data" (its size).
std::optional<double> WaveLength(std::ifstream& in) {
    std::array<unsigned char, 12> riff{};
    if (!Read(in, riff.data(), riff.size()) || !Starts(riff.data() + 8, "WAVE")) return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    std::array<unsigned char, 8> chunk{};
    while (Read(in, chunk.data(), chunk.size())) {
        const std::uint32_t size = U32(chunk.data() + 4);
        if (Starts(chunk.data(), "fmt ")) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !Read(in, fmt.data(), fmt.size())) return std::nullopt;
            bytesPerSecond = U32(fmt.data() + 8);
            in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
        } else if (Starts(chunk.data(), "data")) {
            if (bytesPerSecond == 0) return std::nullopt;
            // Files still being written leave the size at its maximum: count what is there.
            const std::streamoff here = in.tellg();
            in.seekg(0, std::ios::end);
            const auto available = static_cast<std::uint64_t>(in.tellg() - here);
            return static_cast<double>(std::min<std::uint64_t>(size, available)) / bytesPerSecond;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

// The sample rate comes from the identification header in the first page; the number of
// samples is the granule position of the last page of the same stream.
std::optional<double> VorbisLength(std::ifstream& in) {
    std::array<unsigned char, kPageHeader + 255 + 16> first{};
    in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got < kPageHeader) return std::nullopt;
    const std::size_t packet = kPageHeader + first[26];
    if (got < packet + 16 || first[packet] != 1 || !Starts(first.data() + packet + 1, "vorbis")) return std::nullopt;
    const std::uint32_t serial = U32(first.data() + 14);
    const std::uint32_t rate = U32(first.data() + packet + 12);
    if (rate == 0) return std::nullopt;

    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff start = std::max<std::streamoff>(0, size - kTailBytes);
    std::vector<unsigned char> tail(static_cast<std::size_t>(size - start));
    in.seekg(start);
    if (!Read(in, tail.data(), tail.size())) return std::nullopt;
    for (std::size_t i = tail.size() < kPageHeader ? 0 : tail.size() - kPageHeader + 1; i-- > 0;) {
        if (!Starts(tail.data() + i, "OggS") || U32(tail.data() + i + 14) != serial) continue;
        const std::uint64_t granule = U64(tail.data() + i + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        return static_cast<double>(granule) / rate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> SoundFileProbe::Length(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 4> magic{};
    if (!in || !Read(in, magic.data(), magic.size())) return std::nullopt;
    in.seekg(0);
    if (Starts(magic.data(), "RIFF")) return WaveLength(in);
    if (Starts(magic.data(), "OggS")) return VorbisLength(in);
    return std::nullopt;
}

}  // namespace engine
