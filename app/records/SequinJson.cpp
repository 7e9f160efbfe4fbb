/*
 * Moves a design between its struct and its JSON object through one table, so a field listed there
 * takes part in both directions.
 */
#include "app/records/SequinJson.h"

#include "app/records/JsonFieldTable.h"

namespace {

using S = SequinJson;

// The strings are the JSON keys, so a member can be renamed freely while its string stays;
// changing a string changes the stored and submitted form.
constexpr JsonFieldTable kFields{
    JsonFieldOf<&S::category>("category"),
    JsonFieldOf<&S::ID>("ID"),
    JsonFieldOf<&S::Name>("Name"),
    JsonFieldOf<&S::FrontColor>("FrontColor"),
    JsonFieldOf<&S::BackColor>("BackColor"),
    JsonFieldOf<&S::FrontImage>("FrontImage"),
    JsonFieldOf<&S::BackImage>("BackImage"),
    JsonFieldOf<&S::CutoutImage>("CutoutImage"),
    JsonFieldOf<&S::Icon>("Icon"),
    JsonFieldOf<&S::Background>("Background"),
    JsonFieldOf<&S::deafult>("deafult"),
    JsonFieldOf<&S::ShapeName>("ShapeName"),
    JsonFieldOf<&S::Type>("Type"),
    JsonFieldOf<&S::Locked>("Locked"),
    JsonFieldOf<&S::featured>("featured"),
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const SequinJson& s) { kFields.Write(j, s); }

void from_json(const nlohmann::ordered_json& j, SequinJson& s) { kFields.Read(j, s); }
