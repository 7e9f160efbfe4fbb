#pragma once
// The one controller: receives every notification and owns the sequin surface operations.
#include "app/core/NotifyData.h"
#include "app/core/SequinElement.h"

#include <string>

namespace engine { class GameObject; }

class SequinController : public SequinElement {
public:
    // Matches the name against the notification vocabulary; names without a branch do nothing.
    virtual void OnNotification(const std::string& p_event_path, engine::GameObject* p_target,
                                const NotifyData& p_data);
};
