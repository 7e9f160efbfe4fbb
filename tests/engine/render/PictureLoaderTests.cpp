// Pictures from outside the app: JPEG and PNG recognised by their bytes, scaled to fit a
// maximum side with their proportions, and refused (saying why) when they are not pictures,
// are damaged or are too large to decode.
#include "engine/render/JpegEncoder.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::PictureLoader;
using Failure = engine::PictureLoader::Failure;

// Left half red, right half blue, so a scaled picture shows whether the halves stayed apart.
engine::Texture Halves(int width, int height) {
    // The picture starts all red and the right half is repainted in a copy of its bytes. With an
    // odd width the middle column goes to blue: of 5 columns, 0 and 1 stay red.
    engine::Texture t(width, height, engine::Color32{255, 0, 0, 255});
    std::vector<std::uint8_t> px = t.pixels();
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) {
            // Rows follow one another without padding, four bytes to a pixel. Green and alpha are
            // already right, so only red and blue are written.
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = 0;
            p[2] = 255;
        }
    t.SetPixels(std::move(px));
    return t;
}

// Binary mode keeps bytes that look like line ends as they are. The stream is a temporary, so the
// file is complete and closed on return.
void WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

class PictureLoading : public ::testing::Test {
protected:
    std::filesystem::path Jpeg(const char* name, int w, int h) {
        const auto bytes = engine::JpegEncoder::Encode(Halves(w, h), 90);
        EXPECT_TRUE(bytes);
        WriteBytes(folder / name, *bytes);
        return folder / name;
    }
    // GoogleTest builds a new fixture for each test, so tests do not share this object.
    platform_tests::TempFolder folder;
};

TEST_F(PictureLoading, APhotoOf4000By3000ComesInAt1024OnItsLongerSide) {
    // The longer side goes from 4000 to 1024 and the shorter by the same ratio: 3000 × 1024 / 4000
    // = 768.
    const auto loaded = PictureLoader::Load(Jpeg("photo.jpg", 4000, 3000), 1024);
    ASSERT_TRUE(loaded.picture);
    EXPECT_EQ(loaded.picture->width(), 1024);
    EXPECT_EQ(loaded.picture->height(), 768);
    EXPECT_EQ(loaded.picture->filterMode, engine::FilterMode::Trilinear);
    // Both samples are far from the seam at x = 512. JPEG is lossy, so the colours are checked
    // against limits and not for equality.
    const engine::Color32 left = loaded.picture->GetPixel(100, 384), right = loaded.picture->GetPixel(900, 384);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 50);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 50);
}

struct FitCase {
    int width, height, maxSize, expectedWidth, expectedHeight;
};

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, ScalesToTheMaximumKeepingItsProportions) {
    const FitCase c = GetParam();
    const engine::Texture scaled = PictureLoader::ScaleToFit(Halves(c.width, c.height), c.maxSize);
    EXPECT_EQ(scaled.width(), c.expectedWidth);
    EXPECT_EQ(scaled.height(), c.expectedHeight);
    // The mean of the pixels it covers: the first column is still all red, the last all blue.
    EXPECT_EQ(scaled.GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    // Exact equality holds because no source pixel of the other colour falls into a corner pixel's
    // share.
    EXPECT_EQ(scaled.GetPixel(scaled.width() - 1, scaled.height() - 1), (engine::Color32{0, 0, 255, 255}));
}

// In order: a small picture is not enlarged; an exact halving; 300 × 1024 / 3000 = 102.4 becomes
// 102; 2 × 1000 / 5000 = 0.4 is held at 1, since a side may not vanish; and a picture already at
// the maximum stays as it is.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureFit,
                         ::testing::Values(FitCase{400, 300, 1024, 400, 300}, FitCase{2048, 1024, 1024, 1024, 512},
                                           FitCase{300, 3000, 1024, 102, 1024}, FitCase{5000, 2, 1000, 1000, 1},
                                           FitCase{1024, 1024, 1024, 1024, 1024}));

// The name claims JPEG while the bytes are PNG, so the load succeeds only if the bytes decide.
TEST_F(PictureLoading, APngIsReadWhateverItsNameSays) {
    ASSERT_TRUE(engine::PngCodec::Save(Halves(64, 32), (folder / "really-a-png.jpg").string()));
    const auto loaded = PictureLoader::Load(folder / "really-a-png.jpg", 16);
    ASSERT_TRUE(loaded.picture);
    EXPECT_EQ(loaded.picture->width(), 16);
    EXPECT_EQ(loaded.picture->height(), 8);
}

TEST_F(PictureLoading, WhatCannotBeUsedIsRefusedWithItsReason) {
    const std::string text = "just some words, not a picture";
    WriteBytes(folder / "notes.jpg", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // A JPEG cut short after its header.
    const auto jpeg = engine::JpegEncoder::Encode(Halves(64, 64), 90);
    ASSERT_TRUE(jpeg);
    // The opening bytes still mark it as a JPEG, so the reason has to be Damaged and not
    // NotAPicture.
    WriteBytes(folder / "cut.jpg", std::span(*jpeg).first(40));
    // A PNG header claiming 20000 × 20000 pixels: refused before anything is decoded.
    std::vector<std::uint8_t> huge = *engine::PngCodec::Encode(Halves(4, 4));
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t side = 20000;
        // In a PNG the width is at byte 16 and the height at byte 20, both with the high byte
        // first. 20000 is 0x4E20, so each is written as 00 00 4E 20. The chunk's checksum is not
        // brought up to date.
        for (int b = 0; b < 4; ++b) huge[16 + i * 4 + b] = static_cast<std::uint8_t>(side >> (24 - 8 * b));
    }
    WriteBytes(folder / "huge.png", huge);
    // The path exists and has a picture's extension, yet there is no file to read, so it counts as
    // Unreadable just like the missing one.
    std::filesystem::create_directory(folder / "a folder.png");

    const struct {
        const char* name;
        Failure failure;
    } cases[] = {{"notes.jpg", Failure::NotAPicture}, {"cut.jpg", Failure::Damaged},
                 {"huge.png", Failure::TooLarge},     {"missing.png", Failure::Unreadable},
                 {"a folder.png", Failure::Unreadable}};
    for (const auto& c : cases) {
        const auto loaded = PictureLoader::Load(folder / c.name, 1024);
        EXPECT_FALSE(loaded.picture) << c.name;
        EXPECT_EQ(loaded.failure, c.failure) << c.name;
    }
}

// The inner block closes the stream before the load, so the loader meets the file at its full
// length.
TEST_F(PictureLoading, AFileBeyondTheSizeLimitIsNotRead) {
    {
        std::ofstream out(folder / "big.jpg", std::ios::binary);
        out.put(static_cast<char>(0xFF));
        // Seeking past the end and writing one byte gives a file of kMaxFileBytes + 2 bytes
        // without writing out all that lies between.
        out.seekp(static_cast<std::streamoff>(PictureLoader::kMaxFileBytes) + 1);
        out.put(0);
    }
    EXPECT_EQ(PictureLoader::Load(folder / "big.jpg", 1024).failure, Failure::TooLarge);
}

TEST(PictureTypes, TheOfferedTypesAreThoseTheLoaderReads) {
    // Vectors compare in order, so JPEG must also come first.
    EXPECT_EQ(PictureLoader::MimeTypes(), (std::vector<std::string>{"image/jpeg", "image/png"}));
    // Upper and lower case count alike.
    for (const char* name : {"a.jpg", "b.JPEG", "c.png", "d.Png"}) EXPECT_TRUE(PictureLoader::HasPictureExtension(name)) << name;
    // Only the last extension counts, and it must match as a whole: c.png.txt is a text file, and
    // .jpgx merely begins like a picture's.
    for (const char* name : {"a.gif", "b", "c.png.txt", ".jpgx"}) EXPECT_FALSE(PictureLoader::HasPictureExtension(name)) << name;
}

}  // namespace
