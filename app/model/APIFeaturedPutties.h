#pragma once
// The featured designs; only their identifiers are used.
#include "app/model/APIListResponse.h"
#include "app/model/SequinInfo.h"

extern template class APIListResponse<SequinInfo>;

class APIFeaturedPutties : public APIListResponse<SequinInfo> {};
