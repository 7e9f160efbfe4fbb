#pragma once
// The design the app opens at start: the one stored under "LandingPage" (the last catalogue
// design played), else the first catalogue entry whose design has the shape named by the
// runtime model's LandingPageSequinName, else none. A stored text that is not a design is
// passed over with a warning.
#include "app/records/SequinJson.h"

#include <optional>

namespace engine {
class PlayerPrefs;
}
class RModel;

class LandingDesign {
public:
    static constexpr const char* kStoredKey = "LandingPage";

    static std::optional<SequinJson> Choose(const engine::PlayerPrefs& prefs, RModel& runtime);
    // The first entry of the catalogue, in its order, whose design's ShapeName is `shape`.
    static std::optional<SequinJson> FirstWithShape(RModel& runtime, const std::string& shape);
};
