#pragma once
// Sits on each effector, the invisible object a finger drags over the surface, and carries
// how far from it sequins are turned.
#include "app/base/SequinElement.h"

class EffectorVal : public SequinElement {
public:
    float EffectorDistance = 3;  // world units; the surface builder sets 1
};
