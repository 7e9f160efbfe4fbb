/*
 * Fills in catalogue records for tests; an entry repeats its identifier and name inside its
 * design, and a category takes its identifier as its name as well.
 */
#include "tests/support/CatalogueBuilders.h"

namespace testing_support {

SequinInfo CatalogueEntry(const std::string& identifier, const std::string& name) {
    SequinInfo e;
    e.identifier = identifier;
    e.name = name;
    e.json = SequinJson{};
    e.json->ID = identifier;
    e.json->ShapeName = name;
    return e;
}

SequinCategories CatalogueCategory(const std::string& identifier, std::vector<SequinInfo> entries) {
    SequinCategories c;
    c.identifier = identifier;
    c.name = identifier;
    c.slimes = std::move(entries);
    return c;
}

}  // namespace testing_support
