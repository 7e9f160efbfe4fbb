#include "app/records/JsonReader.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Small objects search their few keys; past this many an index of positions takes over.
constexpr std::size_t kIndexFrom = 16;

// Builds the value from the parser's events. Each open object keeps the place of its keys, so
// a repeated key is found without a search through the object.
class Builder : public nlohmann::json_sax<Json> {
public:
    explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

    Json& result() { return root_; }

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(number_integer_t value) override { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
    bool string(string_t& value) override { return Put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return Begin(Json::object()); }
    bool key(string_t& name) override {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override { return Begin(Json::array()); }
    bool end_array() override { return End(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    using Entries = Json::object_t::Container;

    // An object or array being filled. Its parent gets nothing new while it is open, so the
    // pointer into the parent stays valid.
    struct Level {
        Json* value;
        std::string key;
        std::unordered_map<std::string, std::size_t> places;
    };

    bool Begin(Json empty) {
        if (static_cast<int>(open_.size()) >= maxDepth_) return false;
        Json* placed = Place(std::move(empty));
        open_.push_back({placed, {}, {}});
        return true;
    }

    bool End() {
        open_.pop_back();
        return true;
    }

    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    // Where the value went: the root, the end of the open array, or its key in the open object.
    Json* Place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& into = open_.back();
        if (into.value->is_array()) {
            auto& array = into.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        // The entries themselves, past the ordered map's searching insert.
        Entries& entries = into.value->get_ref<Json::object_t&>();
        if (const auto found = FindKey(into, entries); found != entries.size()) {
            entries[found].second = std::move(value);
            return &entries[found].second;
        }
        if (!into.places.empty()) into.places.emplace(into.key, entries.size());
        entries.emplace_back(std::move(into.key), std::move(value));
        if (entries.size() == kIndexFrom) {
            for (std::size_t i = 0; i < entries.size(); ++i) into.places.emplace(entries[i].first, i);
        }
        return &entries.back().second;
    }

    static std::size_t FindKey(const Level& into, const Entries& entries) {
        if (!into.places.empty()) {
            const auto found = into.places.find(into.key);
            return found == into.places.end() ? entries.size() : found->second;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].first == into.key) return i;
        }
        return entries.size();
    }

    int maxDepth_;
    Json root_;
    std::vector<Level> open_;
};

}  // namespace

std::optional<Json> JsonReader::Parse(std::string_view text, int maxDepth) {
    Builder builder(maxDepth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true))
        return std::nullopt;
    return std::move(builder.result());
}
