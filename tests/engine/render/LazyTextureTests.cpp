// Pictures opened from files: the size is known from the header, the pixels are decoded when
// first read, released pixels are decoded again, and a changed texture keeps its own pixels.
#include "engine/render/PngCodec.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Creating a directory that already exists is no error, so each caller may ask for it afresh.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("sequins_lazy_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A 3 × 2 picture with a known pixel in every place.
std::string SavedPicture(const std::string& file) {
    // Red carries the column and green the row: (2, 1) holds 80, 100 and (1, 0) holds 40, 0. A
    // swapped or flipped axis therefore shows in a single pixel.
    Texture t(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t.SetPixel(x, y, Color32{static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 7, 255});
    const std::string path = (TempDir() / file).string();
    // The function returns a value, so ASSERT_TRUE, which returns nothing, cannot be used here.
    EXPECT_TRUE(PngCodec::Save(t, path));
    return path;
}

TEST(LazyTexture, OpeningReadsTheSizeAndDecodesOnTheFirstRead) {
    const std::string path = SavedPicture("lazy.png");
    auto opened = PngCodec::Open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->width(), 3);
    EXPECT_EQ(opened->height(), 2);
    // This must precede GetPixel, which brings the pixels in.
    EXPECT_FALSE(opened->pixelsResident());
    EXPECT_EQ(opened->GetPixel(2, 1), (Color32{80, 100, 7, 255}));
    EXPECT_TRUE(opened->pixelsResident());
    EXPECT_EQ(opened->pixels(), PngCodec::Load(path)->pixels());
}

TEST(LazyTexture, ReleasedPixelsAreDecodedAgainUnchangedWithTheSameRevision) {
    auto opened = PngCodec::Open(SavedPicture("release.png"));
    ASSERT_TRUE(opened);
    // The auto makes a copy, which outlives the release below and can be compared with the second
    // decoding.
    const auto pixels = opened->pixels();
    const auto revision = opened->revision();
    opened->ReleasePixels();
    EXPECT_FALSE(opened->pixelsResident());
    EXPECT_EQ(opened->pixels(), pixels);
    // Decoding again is not a change to the picture, so code that compares revisions sees nothing
    // new.
    EXPECT_EQ(opened->revision(), revision);
}

TEST(LazyTexture, PicturesMadeInMemoryOrChangedKeepTheirPixels) {
    Texture made(2, 2, Color32{1, 2, 3, 4});
    // There is no file to decode these from again, so the release must leave them in place.
    made.ReleasePixels();
    EXPECT_TRUE(made.pixelsResident());
    EXPECT_EQ(made.GetPixel(1, 1), (Color32{1, 2, 3, 4}));

    auto changed = PngCodec::Open(SavedPicture("changed.png"));
    ASSERT_TRUE(changed);
    // Writing to a picture not yet read has to decode it first, or the other pixels, such as (2,
    // 1) checked below, would be lost.
    changed->SetPixel(0, 0, Color32{9, 9, 9, 9});
    // The file still holds the old pixel, so dropping the memory here would undo the edit.
    changed->ReleasePixels();
    EXPECT_TRUE(changed->pixelsResident());
    EXPECT_EQ(changed->GetPixel(0, 0), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(changed->GetPixel(2, 1), (Color32{80, 100, 7, 255}));
    // A copy of an opened picture opens the same file.
    auto original = PngCodec::Open(SavedPicture("copied.png"));
    // The copy is taken before any pixel has been read, so it must be able to decode for itself.
    const Texture copy = *original;
    EXPECT_EQ(copy.GetPixel(1, 0), (Color32{40, 0, 7, 255}));
}

TEST(LazyTexture, MissingFilesAndOtherFilesAreNotOpened) {
    testing_support::LogCapture log;
    EXPECT_FALSE(PngCodec::Open((TempDir() / "none.png").string()));
    const std::string text = (TempDir() / "text.png").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // looks at it.
    std::ofstream(text) << "not a picture at all, but long enough to hold a header";
    EXPECT_FALSE(PngCodec::Open(text));
    EXPECT_TRUE(log.Contains("not a PNG file"));
}

TEST(LazyTexture, AFileBrokenAfterItsHeaderGivesAPlainWhitePictureAndOneWarning) {
    const std::string path = SavedPicture("broken.png");
    // A PNG's signature and header chunk take 33 bytes. At 40 the size can still be read, but the
    // picture data is gone, so opening succeeds and decoding fails.
    std::filesystem::resize_file(path, 40);
    auto opened = PngCodec::Open(path);
    ASSERT_TRUE(opened);
    testing_support::LogCapture log;
    EXPECT_EQ(opened->GetPixel(1, 1), (Color32{255, 255, 255, 255}));
    // Releasing and reading again gives a second chance to warn; the count below shows that it is
    // not taken.
    opened->ReleasePixels();
    EXPECT_EQ(opened->GetPixel(0, 0), (Color32{255, 255, 255, 255}));
    const auto warnings = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& l) {
        return l.find("cannot be decoded") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
}

}  // namespace
