/*
 * Builds records by hand, with fixed contents, so that tests can compare them with their stored
 * JSON text. The larger samples are put together from the smaller ones: the category holds two
 * catalogue entries, and each entry carries the own design after its conversion. Every call
 * returns a fresh value, so a test may change its copy without touching another's. A changed value
 * here also changes the text that the sample is written to, and the fixture comparisons then fail.
 */
#include "tests/app/records/RecordSamples.h"

namespace record_samples {

SequinJsonOwnResponse OwnDesign() {
    SequinJsonOwnResponse own;
    own.category = "cat";
    own.ID = "id-1";
    own.Name = "N\"ame \xC3\xBCn\xC3\xAF \xE2\x9C\x93\\";
    own.FrontColor = {0.917f, 0.705f, 0.176f, 1.0f};
    own.BackColor = {0.976f, 0.482f, 0.501f, 0.1f};
    own.FrontImage = "f";
    own.BackImage = "b";
    own.CutoutImage = "c";
    own.Icon = "/Prev_1.jpg";
    own.Background = "bg";
    own.deafult = true;
    own.ShapeName = "s";
    own.Type = "t";
    own.Locked = true;
    own.featured = true;
    own._id = "srv";
    return own;
}

SequinInfo CatalogueEntry(const std::string& identifier) {
    SequinInfo info;
    info._id = "i" + identifier;
    info.cat_identifier = "c";
    info.name = "Name " + identifier;
    info.identifier = identifier;
    info.data = "d";
    info.use_count = 12.5f;
    info.active = true;
    info.created = "2023-12-20";
    info.modified = "2023-12-21";
    info.json = OwnDesign().ConvertTo();
    return info;
}

SequinCategories Category() {
    SequinCategories c;
    c._id = "x";
    c.name = "Animals";
    c.identifier = "trending";
    c.view_order = 3.0f;
    c.active = true;
    c.created = "a";
    c.modified = "b";
    c.slimes = {CatalogueEntry("a"), CatalogueEntry("b")};
    c.color = {0.85f, 0.85f, 0.85f, 1.0f};
    return c;
}

Profile PlayerProfile() {
    Profile p;
    p.coins = 42;
    CostElement e;
    e.identifier = "a";
    e.cost = 100;
    e.customAction = 3;
    e.bought = true;
    e.unlocked = true;
    e.currentAction = 2;
    p.elements = {e, CostElement{}};
    p.lastDayOpenedSequin = "12/20/2023";
    p.lastDayOpenedCoins = "12/21/2023";
    return p;
}

StatsHolder Statistics() {
    StatsHolder stats;
    stats.holder = {{"a", 1, 17, "1.2"}, {"b", 1, 3, ""}};
    return stats;
}

Rating SentRating() {
    Rating rating;
    rating.rating = 4;
    // The literal is cut before "code" because a hex escape takes in every hex digit that follows:
    // without the cut, the "c" would join \xAF.
    rating.msg = "\xC3\xBCn\xC3\xAF" "code \xE2\x9C\x93\n\"quoted\"";
    rating.rating_group = "1.4.0";
    return rating;
}

}  // namespace record_samples
