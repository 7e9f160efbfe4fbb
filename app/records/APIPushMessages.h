#pragma once
// The push messages that arrived for a device since it last asked.
#include "app/records/APIListResponse.h"
#include "app/records/PushMessage.h"

extern template class APIListResponse<PushMessage>;

class APIPushMessages : public APIListResponse<PushMessage> {};
