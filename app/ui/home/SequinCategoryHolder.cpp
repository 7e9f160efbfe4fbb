/*
 * Fills one category row from a category record: it finds the row's parts by name, colours and
 * labels them, and makes one card per design inside the scroll strip. Init works in a fixed order,
 * because the cards read the grid's cell size and take the category colour, so both are settled
 * before the first card is made. The row keeps its own copy of the category and hands that to the
 * see-all action.
 */
#include "app/ui/home/SequinCategoryHolder.h"

#include "app/core/SequinApp.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/RModel.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/ui/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

// Looks at immediate children only and takes the first match, so a part of the same name deeper in
// the row, such as inside a card, is not picked up.
engine::GameObject* DirectChild(engine::GameObject& root, std::string_view name) {
    for (const auto& child : root.children())
        if (child->name() == name) return child.get();
    return nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject& root, std::string_view name) {
    engine::GameObject* child = DirectChild(root, name);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void SequinCategoryHolder::Init(const SequinCategories& myInfo, glm::vec2 size, SequinButton::OpenAction openGame,
                                ViewAllAction openViewAll) {
    _category = myInfo;
    engine::GameObject& root = gameObject();
    _categoryNameDisplay.Reset(ChildComponent<engine::Text>(root, "Text"));
    _revizHolder.Reset(ChildComponent<engine::ScrollRect>(root, "Scroll View"));
    _viewAllButton.Reset(ChildComponent<engine::Button>(root, "Button"));
    _icon.Reset(ChildComponent<engine::Image>(root, "Icon"));
    engine::GameObject* seeAll = AppUIManager::GetTransform(&root, "AllText");
    _seeAllText.Reset(seeAll ? seeAll->GetComponent<engine::Text>() : nullptr);

    engine::ScrollRect* strip = _revizHolder.get();
    engine::RectTransform* content = strip ? strip->content() : nullptr;
    engine::GridLayoutGroup* grid = content ? content->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (grid) {
        // Cells are square, as high as the strip's upper anchor allows: a row 200 high with an
        // anchor of 0.8 gives 160.
        const float side = size.y * engine::RectTransform::Of(strip->gameObject())->anchorMax().y;
        grid->cellSize = glm::vec2(side);
    }

    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    // Replaces the record's colour in the row's copy, so the texts, the cards and the see-all
    // action get the same one.
    if (runtime) _category.color = runtime->GetCategoryColor(_category.name);
    const glm::vec4 color{_category.color.r, _category.color.g, _category.color.b, _category.color.a};
    if (engine::Text* name = _categoryNameDisplay.get()) name->SetColor(color);
    if (engine::Text* label = _seeAllText.get()) label->SetColor(color);
    if (engine::Image* icon = _icon.get()) {
        icon->SetColor(glm::vec4(1));
        icon->SetOverrideSprite(runtime ? runtime->GetCategorySprite(_category.name) : nullptr);
    }
    if (engine::Text* name = _categoryNameDisplay.get())
        if (auto* localized = name->GetComponent<LocalizedText>()) {
            localized->key = _category.name;
            localized->LocalizeText();
        }

    // Counts only cards that were really made, so a failed template leaves no gap in the content
    // width.
    int buttons = 0;
    if (content) {
        for (const SequinInfo& record : _category.slimes) {
            engine::GameObject* made = engine::Templates::Instantiate(world(), "SequinButton", &content->gameObject());
            SequinButton* button = made ? made->GetComponent<SequinButton>() : nullptr;
            if (!button) continue;
            button->InitFromCostRecord(record, openGame, _category.color);
            ++buttons;
        }
    }
    // Each card takes a cell plus one spacing, the last one included: 5 cards of 160 with spacing
    // 10 give 850.
    if (content && grid)
        content->SetSizeDelta({(grid->cellSize.x + grid->spacing.x) * static_cast<float>(buttons), 0});

    if (engine::Button* all = _viewAllButton.get()) {
        all->onClick.RemoveAllListeners();
        // Reads _category at the time of the tap, so the action receives the model's colour too.
        all->onClick.AddListener([this, openViewAll = std::move(openViewAll)] {
            if (openViewAll) openViewAll(_category);
        });
    }
}

void SequinCategoryHolder::SetScrollerState(bool state) {
    if (engine::ScrollRect* strip = _revizHolder.get()) strip->SetEnabled(state);
}

// Moves the strip back to its start; without a strip or content it does nothing.
void SequinCategoryHolder::ResetScroller() {
    engine::ScrollRect* strip = _revizHolder.get();
    if (engine::RectTransform* content = strip ? strip->content() : nullptr) content->SetAnchoredPosition({0, 0});
}
