#pragma once
// A picture file dropped on the window goes to the face the create wizard's step is choosing:
// the front on "SelectColorFront", the back on "SelectColorBack". On the other steps it is
// ignored with a message, as is a file that is not a picture, is too large or cannot be read;
// the faces stay as they were then. Outside the create screen drops are ignored.
#include "app/base/SequinElement.h"

#include <optional>
#include <string>

class PictureDrop : public SequinElement {
public:
    static constexpr int kMaxSize = 1024;
    static constexpr const char* kTitleKey = "Your Picture";
    static constexpr const char* kWrongStepKey = "Drop On Color Step";

    PictureDrop() : SequinElement(engine::kUpdate) {}

    // What the wizard's current step lets a dropped picture change.
    enum class Target { None, Front, Back, OtherStep };
    Target CurrentTarget() const;
    void Drop(const std::string& path);

protected:
    void Update() override;

private:
    void Tell(const std::string& key) const;
};
