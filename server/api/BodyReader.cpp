/*
 * Checks parsed bodies before a handler acts on them, and reports a refusal as an empty optional.
 * Design and StarRating read the body into its record, write the record back to JSON and let
 * SameShape compare the two, which reveals values whose kind the record did not keep. Plays has no
 * record to compare with and checks each entry by hand through Play, CountOr and Count. The
 * functions share no state.
 */
#include "server/api/BodyReader.h"

#include "app/records/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

using Json = BodyReader::Json;

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

bool SameKind(const Json& a, const Json& b) {
    // The library has separate types for signed, unsigned and floating numbers. A parsed 5 is
    // unsigned while an int written by a record is signed, so comparing types alone would refuse
    // valid bodies.
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type();
}

// A whole number 0…int32 max, written as a number or as decimal digits (the app's placeholder
// sends "0" as a text).
std::optional<std::int64_t> Count(const Json& value) {
    std::int64_t n = -1;
    if (value.is_number_integer()) {
        // Compared as unsigned before the conversion, because a value above the int64 range, such
        // as 18446744073709551615, would turn negative in a signed type.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxCount))
            return std::nullopt;
        n = value.get<std::int64_t>();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The digits must reach the end of the text: "12" gives 12, "12a" stops early and is
        // refused. "-3" parses here and fails the range check below.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (n < 0 || n > kMaxCount) return std::nullopt;
    return n;
}

std::optional<std::int64_t> CountOr(const Json& entry, const char* key, std::int64_t missing) {
    const auto found = entry.find(key);
    // Only a missing key gets the default. A key that is present with a bad value, null included,
    // still refuses the entry.
    if (found == entry.end()) return missing;
    return Count(*found);
}

std::optional<PlayCount> Play(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto identifier = BodyReader::Text(entry, "identifier");
    const auto used = CountOr(entry, "used_count", 0);
    const auto spent = CountOr(entry, "time_spent", 0);
    if (!identifier || identifier->empty() || !used || !spent) return std::nullopt;
    std::string version;
    // The version may be missing and is then empty, but a version that is not a text refuses the
    // entry.
    if (entry.contains("app_version")) {
        auto text = BodyReader::Text(entry, "app_version");
        if (!text) return std::nullopt;
        version = std::move(*text);
    }
    return PlayCount{std::move(*identifier), std::move(version), *used, *spent};
}

}  // namespace

std::optional<Json> BodyReader::Parse(std::string_view text) { return JsonReader::Parse(text); }

std::optional<std::string> BodyReader::Text(const Json& body, std::string_view key) {
    if (!body.is_object()) return std::nullopt;
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool BodyReader::SameShape(const Json& given, const Json& canonical) {
    if (!SameKind(given, canonical)) return false;
    if (!given.is_object()) return true;
    // Keys that canonical lacks are passed over, so {"a":5,"b":1} against {"a":"x"} fails because
    // of a, not b. Arrays need only be arrays on both sides; their elements are not compared.
    for (const auto& [key, value] : given.items()) {
        const auto match = canonical.find(key);
        if (match != canonical.end() && !SameShape(value, *match)) return false;
    }
    return true;
}

std::optional<SequinJson> BodyReader::Design(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    SequinJson design;
    from_json(body, design);
    Json canonical;
    to_json(canonical, design);
    if (design.ID.empty() || !SameShape(body, canonical)) return std::nullopt;
    return design;
}

std::optional<std::vector<PlayCount>> BodyReader::Plays(const Json& body) {
    if (!body.is_array()) return std::nullopt;
    std::vector<PlayCount> plays;
    for (const Json& entry : body) {
        auto play = Play(entry);
        // One bad entry refuses the whole array, so a batch is not counted in part.
        if (!play) return std::nullopt;
        // Skipped only after the entry has been checked, so a malformed entry is refused even when
        // its counts are zero.
        if (play->usedCount == 0 && play->timeSpent == 0) continue;
        plays.push_back(std::move(*play));
    }
    return plays;
}

std::optional<Rating> BodyReader::StarRating(const Json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto stars = body.find("rating");
    // Fractional forms are refused, 4.0 as well as 4.5, since both parse as floating numbers.
    if (stars == body.end() || !stars->is_number_integer()) return std::nullopt;
    Rating rating;
    // The record's default group is this build's version, which says nothing about the sender.
    rating.rating_group.clear();
    from_json(body, rating);
    Json canonical;
    to_json(canonical, rating);
    // Comparing with the number in the body catches a value that changed on its way into the
    // record, which could otherwise land in the range of 1 to 5.
    if (!SameShape(body, canonical) || *stars != rating.rating || rating.rating < 1 || rating.rating > 5)
        return std::nullopt;
    return rating;
}
