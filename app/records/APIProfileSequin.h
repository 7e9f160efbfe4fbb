#pragma once
// The own designs of this device; also their stored form (with status 0).
#include "app/records/APIListResponse.h"
#include "app/records/SequinJsonOwnResponse.h"

extern template class APIListResponse<SequinJsonOwnResponse>;

class APIProfileSequin : public APIListResponse<SequinJsonOwnResponse> {};
