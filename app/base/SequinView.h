#pragma once
#include "app/base/SequinElement.h"
#include "engine/core/Routine.h"

// The base of every view; all of them live under the root's view object.
class SequinView : public SequinElement {
public:
    using SequinElement::SequinElement;
    // The base version yields to the next frame once and ends.
    virtual engine::Routine Init();
};
