#pragma once
// The full catalogue, as the server sends it.
#include "app/model/APIListResponse.h"
#include "app/model/SequinCategories.h"

extern template class APIListResponse<SequinCategories>;

class APICategorizedSequin : public APIListResponse<SequinCategories> {};
