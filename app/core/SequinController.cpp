#include "app/core/SequinController.h"

void SequinController::OnNotification(const std::string& /*p_event_path*/, engine::GameObject* /*p_target*/,
                                      const NotifyData& /*p_data*/) {}
