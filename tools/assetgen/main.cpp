// sequins_assetgen: the build's generator for the shipped content that is not drawn by hand.
//   catalogue DESIGNS OUT            expand the catalogue source into the catalogue resource
//   registry REGISTRY DESIGNS OUT    the picture lists, with one preview per design appended
//   preview DESIGNS ID ART MASKS OUT the preview SVG of one design
//   maskframe SHAPE WIDTH HEIGHT OUT the SVG of a cut-out mask of that size from a shape SVG
//   painttex SIZE OUT                the tileable glitter texture as PNG
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/CatalogueWriter.h"
#include "tools/assetgen/DesignCatalogue.h"
#include "tools/assetgen/MaskFrame.h"
#include "tools/assetgen/PaintTexture.h"
#include "tools/assetgen/PreviewComposer.h"

namespace {

// Returns the exit status as well as printing, so a command can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "sequins_assetgen: %s\n", message.c_str());
    return 1;
}

// An open that failed leaves the stream in a failed state, so the one test at the end reports it
// too. Binary mode keeps line ends as "\n" on every platform.
bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

// Like the other commands, indexes args without checking, because main runs a command only when
// the argument count equals its arity.
int Catalogue(const std::vector<std::string>& args)
{
    std::string error;
    const auto catalogue = DesignCatalogue::Load(args[0], error);
    if (!catalogue)
        return Fail(error);
    if (!WriteText(args[1], CatalogueWriter::Write(*catalogue).dump(2) + "\n"))
        return Fail("cannot write " + args[1]);
    return 0;
}

int Registry(const std::vector<std::string>& args)
{
    std::ifstream file(args[0]);
    // With exceptions turned off, a missing file and malformed JSON both come back as a discarded
    // value, caught by the test below. The ordered type keeps the file's own key order when it is
    // written out again.
    auto registry = nlohmann::ordered_json::parse(file, nullptr, false);
    if (registry.is_discarded() || !registry.contains("SequinSprites"))
        return Fail(args[0] + " must be JSON with a \"SequinSprites\" list");
    std::string error;
    const auto catalogue = DesignCatalogue::Load(args[1], error);
    if (!catalogue)
        return Fail(error);
    // If "items" is absent, this creates it as null, and the first push_back turns it into an
    // array. Names are appended without looking for duplicates, so running the command on its own
    // output would list them twice.
    auto& previews = registry["SequinSprites"]["items"];
    for (const SourceCategory& category : catalogue->Categories()) {
        for (const SourceDesign& design : category.designs)
            previews.push_back(design.name);
    }
    if (!WriteText(args[2], registry.dump(2) + "\n"))
        return Fail("cannot write " + args[2]);
    return 0;
}

// An empty name is a success that leaves the slot empty, which is how PreviewComposer learns that
// a design has no such picture. False therefore means that a named picture failed to load, with
// the reason in error.
template <typename T> bool LoadNamed(std::optional<T>& slot, const std::string& name, const std::string& path,
                                     std::string& error)
{
    if (name.empty())
        return true;
    // The choice must be made at compile time: each instance of the template can assign only its
    // own picture type to the slot.
    if constexpr (std::is_same_v<T, PngImage>)
        slot = PngImage::Load(path, error);
    else
        slot = SvgFragment::Load(path, error);
    return slot.has_value();
}

int Preview(const std::vector<std::string>& args)
{
    std::string error;
    const auto catalogue = DesignCatalogue::Load(args[0], error);
    if (!catalogue)
        return Fail(error);
    const SourceDesign* design = catalogue->Find(args[1]);
    if (!design)
        return Fail("no design with the identifier " + args[1]);
    const std::string& art = args[2];
    PreviewArt pictures;
    // The first failure ends the chain, so error describes that picture. A path is put together
    // even for an empty name, such as "/faces/.svg" under ART, but LoadNamed returns before
    // opening it.
    if (!LoadNamed(pictures.front, design->frontImage, art + "/faces/" + design->frontImage + ".svg", error) ||
        !LoadNamed(pictures.back, design->backImage, art + "/faces/" + design->backImage + ".svg", error) ||
        !LoadNamed(pictures.background, design->background, art + "/backgrounds/" + design->background + ".svg",
                   error) ||
        !LoadNamed(pictures.mask, design->cutout, args[3] + "/" + design->cutout + ".png", error))
        return Fail(design->identifier + ": " + error);
    if (!WriteText(args[4], PreviewComposer::Compose(*design, pictures)))
        return Fail("cannot write " + args[4]);
    return 0;
}

int MaskFrameCommand(const std::vector<std::string>& args)
{
    // Text that does not start with a number becomes 0, which the lower limit below turns away, so
    // atoi needs no error check of its own.
    const int width = std::atoi(args[1].c_str());
    const int height = std::atoi(args[2].c_str());
    if (width < 2 || height < 2 || width > 4096 || height > 4096)
        return Fail("mask sizes must be between 2 and 4096");
    std::string error;
    const auto shape = SvgFragment::Load(args[0], error);
    if (!shape)
        return Fail(error);
    if (!WriteText(args[3], MaskFrame::Compose(*shape, width, height)))
        return Fail("cannot write " + args[3]);
    return 0;
}

int PaintTex(const std::vector<std::string>& args)
{
    const int size = std::atoi(args[0].c_str());
    if (size < 16 || size > 4096)
        return Fail("texture size must be between 16 and 4096");
    std::string error;
    if (!PaintTexture::Generate(size, 20240301u).Save(args[1], error))
        return Fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    struct Command {
        const char* name;
        std::size_t arity;
        int (*run)(const std::vector<std::string>&);
    };
    // The arity counts only what follows the command name. A new command needs a row here, its
    // name in the usage text and a function returning the exit status.
    const Command commands[] = {
        {"catalogue", 2, Catalogue}, {"registry", 3, Registry},          {"preview", 5, Preview},
        {"maskframe", 4, MaskFrameCommand}, {"painttex", 2, PaintTex}};
    if (argc >= 2) {
        const std::vector<std::string> args(argv + 2, argv + argc);
        for (const Command& command : commands) {
            // Making a string of argv[1] compares the characters; two bare char pointers would
            // compare addresses. A known command with the wrong number of arguments matches no row
            // and ends at the usage message.
            if (command.name == std::string(argv[1]) && args.size() == command.arity)
                return command.run(args);
        }
    }
    return Fail("usage: sequins_assetgen catalogue|registry|preview|maskframe|painttex ARGS (see the source's header)");
}
