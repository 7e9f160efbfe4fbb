#pragma once
// The home screen. The screen manager initialises it with the categories to show and its way of
// opening a design, and keeps the category page open across a design played from it
// (keepSeeAll).
//
// FIXME: the category rows, the category page and the featured strip come with the home screen
// itself; until then the panel keeps what it is given and shows only its title.
#include "app/records/SequinCategories.h"
#include "app/records/SequinJson.h"
#include "app/ui/shell/UICommenPanel.h"

#include <functional>
#include <vector>

namespace engine {
class Canvas;
}

class HomePanel : public UICommenPanel {
public:
    using OpenGameAction = std::function<void(const SequinJson&)>;

    engine::Canvas* _canvas = nullptr;
    OpenGameAction _openGame;
    std::vector<SequinCategories> _categories;
    bool keepSeeAll = false;

    // Keeps the canvas, the categories and the open action; ends at the end of the frame.
    // `tranding` is not used.
    virtual engine::Routine CustomInit(engine::Canvas* canvas, std::vector<SequinCategories> categories,
                                       SequinCategories tranding, OpenGameAction openGame);
    // Whether the category page is open.
    bool GetSpecialOpenPanel() const;
    // Leaves the category page: the home header comes back.
    void BackButton();

private:
    engine::GameObject* CategoryPage() const;
};
