#pragma once
// The home screen: a featured strip that pops in once the server's featured list has arrived,
// over the vertical list of category rows (favourites first, then the catalogue's categories in
// their view order), and the category page that a row's see-all opens in place of the list.
// Every size comes from the screen's shorter side and dpi, so rows keep their physical size in
// portrait and landscape alike.
#include "app/records/SequinCategories.h"
#include "app/records/SequinJson.h"
#include "app/ui/shell/UICommenPanel.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace engine {
class Canvas;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class SequinCategoryHolder;
class TopSize;

class HomePanel : public UICommenPanel {
public:
    using OpenGameAction = std::function<void(const SequinJson&)>;

    float categoryButtons = 2.7f;
    float specificCategoryButtons = 2;
    float _categoryButtonSize = 0.8f;
    engine::WeakRef<engine::ScrollRect> _trandingPanel;
    engine::WeakRef<engine::ScrollRect> _categoryHolder;
    engine::WeakRef<engine::ScrollRect> _specificCategoryHolder;
    engine::WeakRef<engine::Text> _specificText;
    engine::WeakRef<engine::Image> _specificImage;
    engine::Canvas* _canvas = nullptr;
    OpenGameAction _openGame;
    // The categories the screen manager handed in, in its order.
    std::vector<SequinCategories> _categories;
    glm::vec2 _previousScrol{0, 0};
    bool keepSeeAll = false;
    bool openFeature = false;

    // Builds the rows of `categories` and places them, with the trending carousel of `tranding`
    // under them. Ends at the end of the frame.
    virtual engine::Routine CustomInit(engine::Canvas* canvas, std::vector<SequinCategories> categories,
                                       SequinCategories tranding, OpenGameAction openGame);
    // Fills the featured strip with the designs of `tranding` and pops it in.
    void OpenFeaturedCategory(const SequinCategories& tranding);
    engine::Routine PopingFeaturePanel(engine::GameObject* tran, engine::GameObject* holder, float topSize);
    // The category page of `categories` (the see-all of every row).
    void OpenSpecific(const SequinCategories& categories);
    void OnScroledScroller(glm::vec2 direction) { _previousScrol = direction; }
    void TurnOn() override;
    // Whether the category page is open.
    bool GetSpecialOpenPanel() const;
    // Leaves the category page: the home header comes back.
    void BackButton();

    // The rows in the list, top to bottom.
    std::vector<SequinCategoryHolder*> Rows() const;
    // Replaces the favourites row with one of `favorites`, first in the list; none when empty.
    void ShowFavorites(const SequinCategories& favorites);

private:
    engine::GameObject* FeaturedContainer() const;
    TopSize* ContainerSize() const;
    engine::GameObject* ListHolder() const;
    engine::GameObject* PageHolder() const;
    void FitListContent();
    // The trending carousel's row under the others, fed by `tranding`; gone when it is empty.
    void PlaceCarousel(const SequinCategories& tranding);
    float Dpi() const;
    // The row height: the share of the screen's shorter side that the row divisor gives, at most
    // a part of the list's height.
    float RowInches(float shorterSideInches) const;
    // The category page's cell side, likewise from the shorter side and the list's height.
    float PageCellInches(float shorterSideInches) const;
    // As many columns of the page's cells as its width holds, two at least.
    int PageColumns() const;
    float ListViewInches() const;
    // A row of `category` from the "Category" template, not yet placed in the list.
    SequinCategoryHolder* MakeRow(const SequinCategories& category);

    engine::RoutineHandle _popIn;
    glm::vec2 _rowSize{0, 0};
};
