#pragma once
// The loosely typed data of a notification: texts (std::string), booleans, records. Each
// notification name fixes how many values and of which types; a branch that gets the wrong
// ones does nothing.
#include <any>
#include <string>
#include <vector>

using NotifyData = std::vector<std::any>;

// The value at index as T, or nullptr when it is absent or of another type.
template <class T>
const T* NotifyArg(const NotifyData& data, std::size_t index) {
    return index < data.size() ? std::any_cast<T>(&data[index]) : nullptr;
}
