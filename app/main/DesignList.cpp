/*
 * Reads the catalogue out of the resources once; lookups and the listing then work on that copy in
 * memory. Load is the way in, and its empty result must be tested before use.
 */
#include "app/main/DesignList.h"

#include "app/model/Catalogue.h"
#include "app/records/JsonForm.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"

#include <cstdio>
#include <ostream>

std::optional<DesignList> DesignList::Load() {
    const auto text = engine::Resources::LoadText("SequinApi_ALL_Sample");
    auto catalogue = text ? JsonForm::Read<CategoryHolder>(*text) : std::nullopt;
    // A missing text, a failed parse and a catalogue without categories all end here, so a list
    // from Load has at least one category.
    if (!catalogue || catalogue->data.empty()) {
        std::fprintf(stderr, "sequins: no catalogue in the assets folder %s\n",
                     engine::Paths::AssetsDir().string().c_str());
        return std::nullopt;
    }
    return DesignList(std::move(*catalogue));
}

bool DesignList::Has(std::string_view identifier) const {
    return Catalogue::Find(catalogue_, identifier) != nullptr;
}

void DesignList::Print(std::ostream& out) const {
    for (const SequinCategories& category : catalogue_.data)
        for (const SequinInfo& design : category.slimes)
            out << design.identifier << '\t' << category.name << '\t' << design.name << '\n';
}
