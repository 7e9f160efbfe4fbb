#pragma once
// The own designs of this device; also their stored form (with status 0).
#include "app/model/APIListResponse.h"
#include "app/model/SequinJsonOwnResponse.h"

extern template class APIListResponse<SequinJsonOwnResponse>;

class APIProfileSequin : public APIListResponse<SequinJsonOwnResponse> {};
