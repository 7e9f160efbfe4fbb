/*
 * Builds a catalogue purely from its two counts, with no randomness, so equal arguments give equal
 * data and benchmark runs stay comparable.
 */
#include "bench/support/SampleCatalogue.h"

#include <string>

CategoryHolder SampleCatalogue::Make(int categories, int designsPerCategory) {
    CategoryHolder holder;
    holder.status = 200;
    for (int c = 0; c < categories; ++c) {
        SequinCategories category;
        category.identifier = "category" + std::to_string(c);
        category.name = "Category " + std::to_string(c);
        category.view_order = static_cast<float>(c);
        for (int i = 0; i < designsPerCategory; ++i) {
            // Numbering runs on across categories, which keeps identifiers unique: with 10 designs
            // per category, entry 3 of category 2 is design23.
            const std::string id = "design" + std::to_string(c * designsPerCategory + i);
            SequinInfo entry;
            entry._id = "5f" + id;
            entry.name = "Design " + id;
            entry.identifier = id;
            entry.created = "2023-12-20T15:24:05.000Z";
            entry.modified = entry.created;
            SequinJson design;
            design.FrontColor = {0.917f, 0.705f, 0.176f, 1.0f};
            // The pattern restarts in each category: entry 0 has neither picture, 1 has heart and
            // face1, 2 only face2, 3 only heart.
            design.CutoutImage = i % 2 ? "heart" : "";
            design.FrontImage = i % 3 ? "face" + std::to_string(i % 10) : "";
            design.Background = "0Black";
            design.deafult = true;
            design.ShapeName = "Shape " + std::to_string(i);
            entry.json = design;
            category.slimes.push_back(entry);
        }
        holder.data.push_back(category);
    }
    return holder;
}
