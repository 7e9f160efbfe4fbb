#pragma once
// An own design as the device stores it and the server lists it: a design plus the server's
// record identifier, written after all the design's keys.
#include "app/records/SequinJson.h"

struct SequinJsonOwnResponse : SequinJson {
    std::string _id;

    // The submission form: the design without its server id and without the fields that only
    // describe how it was opened (category, deafult, featured).
    SequinJson ConvertTo() const;

    friend bool operator==(const SequinJsonOwnResponse&, const SequinJsonOwnResponse&) = default;
};

void to_json(nlohmann::ordered_json& j, const SequinJsonOwnResponse& s);
void from_json(const nlohmann::ordered_json& j, SequinJsonOwnResponse& s);
