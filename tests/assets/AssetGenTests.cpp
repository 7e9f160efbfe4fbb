// The generator of the shipped content: what it refuses in the catalogue source, how it fills
// the derived design fields, and how a preview applies a cut-out.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tools/assetgen/CatalogueWriter.h"
#include "tools/assetgen/DesignCatalogue.h"
#include "tools/assetgen/HexColor.h"
#include "tools/assetgen/MaskFrame.h"
#include "tools/assetgen/PreviewComposer.h"
#include "tools/assetgen/SvgFragment.h"

namespace {

// Follows the generator from input to output: colours and catalogue text are parsed, the writer
// derives the design fields, and the composers turn masks and shapes into SVG. The parsers report
// refusal with an empty result, and the catalogue and SVG parsers also take an error string.
// Source wraps design objects in a catalogue with one category, so a case varies only its designs.
// Composed SVG is searched as text and never rendered.
std::string Source(const std::string& designs)
{
    return R"({"created": "2024-01-01T00:00:00.000Z", "categories": [{"name": "Row", "identifier": "row",
              "view_order": 1, "color": "#102030", "designs": [)" +
           designs + "]}]}";
}

// These four keys are enough for a design to be accepted; the duplicate cases put this one first
// and add a second that clashes with it.
const char* const Plain = R"({"identifier": "a", "name": "A", "front": "#FF0000", "back": "#0000FF"})";

} // namespace

TEST(HexColorTest, ReadsOnlySixDigitHexColours)
{
    // Either letter case passes. The refused texts lack the #, have five or seven digits, hold a
    // letter beyond F, or are empty.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"#FF8000", true}, {"#ff8000", true}, {"FF8000", false}, {"#FF800", false},
                 {"#FF80000", false}, {"#GG8000", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(HexColor::Parse(c.text).has_value(), c.valid) << c.text;
}

TEST(HexColorTest, ChannelsAreRoundedToThreeDecimals)
{
    const auto color = HexColor::Parse("#80FF00");
    ASSERT_TRUE(color);
    // 0x80 is 128, and 128 / 255 = 0.50196, which becomes 0.502. The unrounded quotient would fail
    // this comparison.
    EXPECT_DOUBLE_EQ(color->Channel(0), 0.502);
    EXPECT_DOUBLE_EQ(color->Channel(1), 1.0);
    EXPECT_DOUBLE_EQ(color->Channel(2), 0.0);
    // The SVG form is lower case even though the source was written in capitals.
    EXPECT_EQ(color->Svg(), "#80ff00");
}

TEST(DesignCatalogueTest, RefusesSourcesTheAppCouldNotUse)
{
    // Each text breaks one rule. The second design of "duplicate identifier" repeats "a" but is
    // named "B", and that of "duplicate name" repeats "A" under the identifier "b", so neither can
    // be refused for the other's reason.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{"},
        {"no categories", R"({"created": ""})"},
        {"duplicate identifier",
         Source(std::string(Plain) + R"(, {"identifier": "a", "name": "B", "front": "#FF0000", "back": "#0000FF"})")},
        {"duplicate name",
         Source(std::string(Plain) + R"(, {"identifier": "b", "name": "A", "front": "#FF0000", "back": "#0000FF"})")},
        {"bad colour", Source(R"({"identifier": "a", "name": "A", "front": "red", "back": "#0000FF"})")},
        {"missing name", Source(R"({"identifier": "a", "front": "#FF0000", "back": "#0000FF"})")},
        {"view order as text",
         R"({"categories": [{"name": "R", "identifier": "r", "view_order": "1", "color": "#000000", "designs": []}]})"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DesignCatalogue::Parse(c.text, error)) << c.what;
        // A refusal must also say why, so an empty result with no message fails here.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(CatalogueWriterTest, DerivesTypeAndShapeNameFromWhatTheDesignUses)
{
    // The cut-out outranks the pictures: the last case has a front image too, yet its type is
    // "Shape" and its shape name is that of the cut-out. Without a cut-out the shape name stays
    // "FullScreen".
    const struct {
        const char* extra;
        const char* type;
        const char* shapeName;
    } cases[] = {{"", "Color", "FullScreen"},
                 {R"(, "frontImage": "Smile")", "Image", "FullScreen"},
                 {R"(, "backImage": "Smile")", "Image", "FullScreen"},
                 {R"(, "frontImage": "Smile", "cutout": "Heart", "background": "2Sky")", "Shape", "Heart"}};
    for (const auto& c : cases) {
        std::string error;
        const auto catalogue = DesignCatalogue::Parse(
            Source(R"({"identifier": "a", "name": "A", "front": "#FF0000", "back": "#0000FF")" + std::string(c.extra) +
                   "}"),
            error);
        // Stops the test before the empty result would be dereferenced below.
        ASSERT_TRUE(catalogue) << error;
        // The source holds one category with one design, so index 0 picks the only entry at both
        // levels.
        const auto json = CatalogueWriter::Write(*catalogue)["data"][0]["slimes"][0]["json"];
        EXPECT_EQ(json["Type"], c.type) << c.extra;
        EXPECT_EQ(json["ShapeName"], c.shapeName) << c.extra;
        // The design carries the category's identifier "row", not its display name "Row".
        EXPECT_EQ(json["category"], "row");
    }
}

TEST(SvgFragmentTest, NeedsARootWithASize)
{
    std::string error;
    // A viewBox alone does not count as a size; width and height have to be given.
    EXPECT_FALSE(SvgFragment::Parse("<svg viewBox=\"0 0 10 10\"></svg>", error));
    EXPECT_FALSE(SvgFragment::Parse("no picture", error));
    const auto fragment =
        SvgFragment::Parse("<?xml version=\"1.0\"?>\n<svg width=\"540\" height=\"960\"><rect/></svg>\n", error);
    ASSERT_TRUE(fragment) << error;
    EXPECT_EQ(fragment->Width(), 540);
    EXPECT_EQ(fragment->Height(), 960);
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(fragment->Element().rfind("<svg", 0), 0u) << "the XML declaration is dropped";
}

TEST(PreviewComposerTest, DrawsOnlySequinsInsideTheCutOut)
{
    // Left column black (outside), right column white (inside), as the app samples it.
    PngImage mask(2, 2);
    for (int y = 0; y < 2; ++y) {
        std::uint8_t* right = mask.At(1, y);
        right[0] = right[1] = right[2] = right[3] = 255;
        // Only alpha is written here; the colour stays as the new image holds it, which the test
        // takes as black.
        mask.At(0, y)[3] = 255;
    }
    PreviewArt art;
    art.mask = mask;
    SourceDesign design;
    design.front = *HexColor::Parse("#FF0000");
    design.back = *HexColor::Parse("#0000FF");

    const std::string svg = PreviewComposer::Compose(design, art);
    // Captures cx, and only from ellipses whose fill is a # colour; [^>]* keeps the match inside
    // one tag.
    const std::regex centre("<ellipse cx=\"([0-9.]+)\"[^>]*fill=\"#");
    int drawn = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), centre); it != std::sregex_iterator(); ++it) {
        ++drawn;
        EXPECT_GT(std::stod((*it)[1].str()), PreviewComposer::Size / 2) << "a sequin left of the cut-out was drawn";
    }
    // Without this, a preview with no sequins at all would pass, since the loop would have nothing
    // to check.
    EXPECT_GT(drawn, 0);
}

TEST(PreviewComposerTest, ATallMaskShowsItsMiddleAcrossTheSquarePreview)
{
    // One column, three rows: black above and below, white in the middle, where masks hold
    // their shape. The preview spans the picture's width and centres its height.
    PngImage mask(1, 3);
    for (int y = 0; y < 3; ++y)
        mask.At(0, y)[3] = 255;
    // A square as wide as this one-pixel column covers one of its three rows, so centring shows
    // the white one. If the whole height were squeezed in, only about a third of the sequin rows
    // would be drawn.
    std::uint8_t* middle = mask.At(0, 1);
    middle[0] = middle[1] = middle[2] = 255;
    PreviewArt art;
    art.mask = mask;
    SourceDesign design;
    design.front = *HexColor::Parse("#FF0000");
    design.back = *HexColor::Parse("#0000FF");
    const std::string svg = PreviewComposer::Compose(design, art);
    const std::regex centre("<ellipse cx=\"[0-9.]+\" cy=\"([0-9.]+)\"[^>]*fill=\"#");
    // The set keeps each cy text once, so its size counts rows of sequins and not single sequins.
    std::set<std::string> rows;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), centre); it != std::sregex_iterator(); ++it)
        rows.insert((*it)[1].str());
    // Every row of the board but the last (which reads the bottom row) lies over the middle.
    EXPECT_GE(rows.size(), 15u);
}

TEST(MaskFrameTest, CentresTheShapeInAFrameOfTheGivenSizeSpanningMostOfItsWidth)
{
    std::string error;
    const auto shape = SvgFragment::Parse(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\"><circle r=\"118\"/></svg>", error);
    ASSERT_TRUE(shape) << error;
    const std::string svg = MaskFrame::Compose(*shape, 240, 408);
    EXPECT_NE(svg.find("width=\"240\" height=\"408\" viewBox=\"0 0 240 408\""), std::string::npos);
    EXPECT_NE(svg.find("<rect width=\"240\" height=\"408\" fill=\"#000\"/>"), std::string::npos);
    // The match holds iterators into svg, so svg has to outlive it; the temporary regex does not.
    const std::smatch match = [&] {
        std::smatch m;
        std::regex_search(svg, m, std::regex("translate\\(([-0-9.]+) ([-0-9.]+)\\) scale\\(([0-9.]+)\\)"));
        return m;
    }();
    // The whole match and three numbers make four. A failed search gives size 0, and stopping here
    // keeps std::stod from an empty text.
    ASSERT_EQ(match.size(), 4u);
    const double x = std::stod(match[1].str()), y = std::stod(match[2].str()), scale = std::stod(match[3].str());
    // Three decimals can put scale off by 0.0005, which over 256 units is 0.128, hence the
    // tolerance of 0.2.
    EXPECT_NEAR(scale * 256, 240 * MaskFrame::ShapeScale, 0.2);  // written with three decimals
    // 128 is the middle of the 256-unit shape, so the translation plus the scaled half must land
    // on the frame's centre: 240 / 2 = 120 across and 408 / 2 = 204 down.
    EXPECT_NEAR(x + scale * 128, 120, 0.1);
    EXPECT_NEAR(y + scale * 128, 204, 0.1);
    EXPECT_NE(svg.find("<circle r=\"118\"/>"), std::string::npos);
}
