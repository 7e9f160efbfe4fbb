/*
 * Looks up the picture by name below the dialog, gives it the model's sprite for the design and
 * shows the dialog; if the picture or the model is missing, the dialog still opens.
 */
#include "app/economy/SequinOfTheDayPanel.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "engine/core/ObjectSearch.h"
#include "engine/ui/Image.h"

void SequinOfTheDayPanel::OpenSequinOfTheDay(const std::string& id) {
    engine::GameObject* panel = engine::ObjectSearch::Child(gameObject(), "Panel");
    engine::GameObject* picture = panel ? engine::ObjectSearch::Child(*panel, "Image") : nullptr;
    auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    RModel* model = app() ? app()->GetModel<RModel>() : nullptr;
    if (image && model) image->SetOverrideSprite(model->GetSpecificSequinSprite(id));
    gameObject().SetActive(true);
}
