/*
 * Keeps the last text with its parsed result and hands that result out again while the text stays
 * equal.
 */
#include "app/model/Catalogue.h"

#include "app/records/JsonForm.h"
#include "engine/core/Log.h"

std::shared_ptr<const CategoryHolder> Catalogue::Parse(std::string_view text) {
    // parsed_ is tested too, since before the first parse an empty text would already equal text_.
    if (cached_ && parsed_ && text == text_) return parsed_;
    auto holder = JsonForm::Read<CategoryHolder>(text);
    if (!holder) engine::Log::Warning("Catalogue: the catalogue text does not parse; using an empty catalogue");
    auto parsed = std::make_shared<const CategoryHolder>(holder ? std::move(*holder) : CategoryHolder{});
    if (cached_) {
        text_.assign(text);
        parsed_ = parsed;
    }
    return parsed;
}

// The result points into `catalogue` and is valid only while that lives.
const SequinInfo* Catalogue::Find(const CategoryHolder& catalogue, std::string_view identifier) {
    for (const SequinCategories& category : catalogue.data)
        for (const SequinInfo& entry : category.slimes)
            if (entry.identifier == identifier) return &entry;
    return nullptr;
}
