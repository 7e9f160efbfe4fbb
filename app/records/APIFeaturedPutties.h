#pragma once
// The featured designs; only their identifiers are used.
#include "app/records/APIListResponse.h"
#include "app/records/SequinInfo.h"

extern template class APIListResponse<SequinInfo>;

class APIFeaturedPutties : public APIListResponse<SequinInfo> {};
