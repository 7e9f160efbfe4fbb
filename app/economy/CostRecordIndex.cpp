#include "app/economy/CostRecordIndex.h"

#include <algorithm>

CostElement* CostRecordIndex::Find(std::vector<CostElement>& list, const std::string& id) {
    if (list.data() != data_ || list.size() != size_) Rebuild(list);
    if (auto it = positions_.find(id); it != positions_.end() && list[it->second].identifier == id)
        return &list[it->second];
    // Not where the index says: a record renamed in place since. A plain scan answers, as it
    // would without the index, and a record found that way means the index is out of date.
    auto found = std::find_if(list.begin(), list.end(), [&](const CostElement& e) { return e.identifier == id; });
    if (found == list.end()) return nullptr;
    Rebuild(list);
    return &*found;
}

void CostRecordIndex::Rebuild(const std::vector<CostElement>& list) {
    positions_.clear();
    positions_.reserve(list.size());
    // try_emplace keeps the first of repeated identifiers, as a scan from the front finds.
    for (std::size_t i = 0; i < list.size(); ++i) positions_.try_emplace(list[i].identifier, i);
    data_ = list.data();
    size_ = list.size();
}
