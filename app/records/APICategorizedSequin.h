#pragma once
// The full catalogue, as the server sends it.
#include "app/records/APIListResponse.h"
#include "app/records/SequinCategories.h"

extern template class APIListResponse<SequinCategories>;

class APICategorizedSequin : public APIListResponse<SequinCategories> {};
