#pragma once
#include "app/base/SequinElement.h"

// The base of the model components (RModel, WModel), which sit on the one model object.
class SequinModel : public SequinElement {
public:
    using SequinElement::SequinElement;
};
