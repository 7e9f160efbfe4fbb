#pragma once
// One row of the home screen's category list: the category's icon and name, a horizontal strip
// of its design buttons and a see-all button that hands the category to the category page.
#include "app/base/SequinElement.h"
#include "app/records/SequinCategories.h"
#include "app/ui/home/SequinButton.h"
#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

#include <functional>

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class SequinCategoryHolder : public SequinElement {
public:
    using ViewAllAction = std::function<void(const SequinCategories&)>;

    SequinCategories _category;
    engine::WeakRef<engine::Text> _categoryNameDisplay;
    engine::WeakRef<engine::Text> _seeAllText;
    engine::WeakRef<engine::Image> _icon;
    engine::WeakRef<engine::ScrollRect> _revizHolder;
    engine::WeakRef<engine::Button> _viewAllButton;

    // `size` is the row's width and height in canvas units.
    void Init(const SequinCategories& myInfo, glm::vec2 size, SequinButton::OpenAction openGame,
              ViewAllAction openViewAll);
    void SetScrollerState(bool state);
    void ResetScroller();
    const SequinCategories& GetCategories() const { return _category; }
};
