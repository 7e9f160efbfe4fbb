/*
 * Turns a parsed catalogue source into the app's records and then into JSON. Write hands the work
 * to Catalogue, which builds the tree from the top down: a record per category, inside it an entry
 * per design, and inside that the design's own description. No state is kept between calls, and
 * the creation text of the source is passed down to stamp the records, so equal sources give equal
 * records.
 */
#include "tools/assetgen/CatalogueWriter.h"

#include <cstdint>
#include <cstdio>

using nlohmann::ordered_json;

ordered_json CatalogueWriter::Write(const DesignCatalogue& catalogue)
{
    // ordered_json keeps keys in the order they are inserted, where plain json would sort them by
    // name.
    ordered_json out;
    to_json(out, Catalogue(catalogue));
    return out;
}

CategoryHolder CatalogueWriter::Catalogue(const DesignCatalogue& catalogue)
{
    CategoryHolder holder;
    holder.status = 200;
    for (const SourceCategory& category : catalogue.Categories())
        holder.data.push_back(Category(category, catalogue.Created()));
    return holder;
}

SequinCategories CatalogueWriter::Category(const SourceCategory& category, const std::string& created)
{
    SequinCategories out;
    // The prefix keeps a category and a design that share an identifier from hashing the same
    // seed.
    out._id = RecordId("category:" + category.identifier);
    out.name = category.name;
    out.identifier = category.identifier;
    out.view_order = static_cast<float>(category.viewOrder);
    out.active = true;
    out.created = created;
    out.modified = created;
    for (const SourceDesign& design : category.designs) out.slimes.push_back(Entry(design, category, created));
    out.color = ToColor(category.color);
    return out;
}

SequinInfo CatalogueWriter::Entry(const SourceDesign& design, const SourceCategory& category,
                                  const std::string& created)
{
    SequinInfo out;
    out._id = RecordId("design:" + design.identifier);
    out.cat_identifier = category.identifier;
    out.name = design.name;
    out.identifier = design.identifier;
    out.active = true;
    out.created = created;
    out.modified = created;
    out.json = Design(design, category);
    return out;
}

SequinJson CatalogueWriter::Design(const SourceDesign& design, const SourceCategory& category)
{
    const bool shaped = !design.cutout.empty();
    const bool pictured = !design.frontImage.empty() || !design.backImage.empty();
    SequinJson out;
    out.category = category.identifier;
    out.ID = design.identifier;
    out.FrontColor = ToColor(design.front);
    out.BackColor = ToColor(design.back);
    out.FrontImage = design.frontImage;
    out.BackImage = design.backImage;
    out.CutoutImage = design.cutout;
    out.Background = design.background;
    out.deafult = true;
    out.ShapeName = shaped ? design.cutout : "FullScreen";
    // A cutout wins over pictures, and pictures over plain colours: a design with both a cutout
    // and a front image is a "Shape", and one with only a back image is an "Image".
    out.Type = shaped ? "Shape" : (pictured ? "Image" : "Color");
    return out;
}

Color CatalogueWriter::ToColor(const HexColor& color)
{
    return {static_cast<float>(color.Channel(0)), static_cast<float>(color.Channel(1)),
            static_cast<float>(color.Channel(2)), 1.0f};
}

std::string CatalogueWriter::RecordId(const std::string& seed)
{
    // Two FNV-1a passes with different offsets give 96 well-mixed bits.
    auto fnv = [&seed](std::uint64_t hash) {
        // Unsigned bytes keep characters above 127 from being sign-extended into the hash.
        for (unsigned char c : seed) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        return hash;
    };
    const std::uint64_t a = fnv(14695981039346656037ull);
    const std::uint64_t b = fnv(0x9e3779b97f4a7c15ull);
    // Sixteen digits from the first hash, eight from the low half of the second and the
    // terminating zero make 25; zero padding keeps the length fixed.
    char text[25];
    std::snprintf(text, sizeof text, "%016llx%08llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b & 0xffffffffull));
    return text;
}
