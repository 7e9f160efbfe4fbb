#pragma once
// Small catalogues for tests: an entry whose design carries its identifier and name, and a
// category holding entries.
#include "app/records/SequinCategories.h"
#include "app/records/SequinInfo.h"

#include <string>
#include <vector>

namespace testing_support {

SequinInfo CatalogueEntry(const std::string& identifier, const std::string& name);
SequinCategories CatalogueCategory(const std::string& identifier, std::vector<SequinInfo> entries);

}  // namespace testing_support
