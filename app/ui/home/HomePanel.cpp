/*
 * Finds its views by object name in CustomInit, works out the cell sizes in inches and turns them
 * into canvas units, then makes one row per category and orders them. OpenFeaturedCategory fills
 * the strip later and starts its pop-in, or leaves openFeature set so that TurnOn starts it.
 * OpenSpecific hides the list and fills the category page; BackButton and TurnOn bring the list
 * back. CustomInit has to run first, because the other methods reach the views, the row size and
 * the open action through the fields it sets. A change to the rows or the strip has to be followed
 * by FitListContent, or the scroll range stays at the old height.
 */
#include "app/ui/home/HomePanel.h"

#include "app/core/SequinApp.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/RModel.h"
#include "app/ui/home/RowPlacement.h"
#include "app/ui/home/SequinButton.h"
#include "app/ui/home/SequinCategoryHolder.h"
#include "app/ui/home/TrandingPanel.h"
#include "app/ui/misc/MidSize.h"
#include "app/ui/misc/ScreenInches.h"
#include "app/ui/misc/TopSize.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

using engine::GameObject;

namespace {

// CustomInit looks the views up by these exact names, so they have to match the object names in
// the panel's tree, spelling included.
constexpr const char* kFeaturedView = "Tranding Scroll View";
constexpr const char* kList = "Categories";
constexpr const char* kPage = "SpecificCategory";
constexpr float kPopSeconds = 0.5f;
// Rows no taller than this share of the list's height, so that several show at once.
constexpr float kRowsInView = 2.5f;
// The category page's cells: two columns at least, more where a wide window has room, and no
// taller than this share of the list's height.
constexpr int kPageColumns = 2;
constexpr float kPageRowsInView = 1.6f;

// Null when the view, its content or the "Holder" child is missing, so callers test the result
// before using it.
GameObject* HolderOf(const engine::ScrollRect* view) {
    engine::RectTransform* content = view ? view->content() : nullptr;
    return content ? engine::ObjectSearch::Child(content->gameObject(), "Holder") : nullptr;
}

engine::GridLayoutGroup* GridOf(GameObject* holder) {
    return holder ? holder->GetComponent<engine::GridLayoutGroup>() : nullptr;
}

// A destroyed child stays in the list, marked as pending, which is what lets this loop walk
// children() while destroying.
void DestroyChildren(GameObject& parent) {
    for (const auto& child : parent.children()) {
        // Inactive at once, so that this frame's layout and counts no longer see it.
        child->SetActive(false);
        parent.world().Destroy(*child);
    }
}

// Counts the children that take up height in the list, so a row removed in this same frame is
// already left out.
int ActiveChildren(const GameObject& parent) {
    int n = 0;
    for (const auto& child : parent.children())
        if (child->activeSelf() && !child->IsDestroyPending()) ++n;
    return n;
}

// Eases in and out: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with no slope at either end. Past 1
// the result goes on rising, so the caller clamps it.
float Smootherstep(float x) { return x * x * x * (x * (6 * x - 15) + 10); }

}  // namespace

float HomePanel::Dpi() const { return ScreenInches::UnitsPerInch(*this); }

// Returns 0 when the list or the dpi is missing, which RowInches and PageCellInches take as "no
// height limit". The layout is updated first so that the rectangle read is the current one.
float HomePanel::ListViewInches() const {
    engine::ScrollRect* list = _categoryHolder.get();
    const float dpi = Dpi();
    if (!list || dpi <= 0) return 0;
    if (_canvas) _canvas->UpdateLayout();
    return engine::RectTransform::Of(list->gameObject())->rect().height / dpi;
}

float HomePanel::RowInches(float shorterSideInches) const {
    const float fromScreen = shorterSideInches * (1 - 0.05f * categoryButtons) / categoryButtons;
    // A wide, low window would otherwise show barely one row at a time.
    const float viewInches = ListViewInches();
    return viewInches > 0 ? std::min(fromScreen, viewInches / kRowsInView) : fromScreen;
}

// With the default of 2 cells a 3 inch side gives 3 × 0.45 = 1.35 inches; a list 1.6 inches high
// lowers that to 1. The height measured is the list's, whose place the page takes.
float HomePanel::PageCellInches(float shorterSideInches) const {
    const float fromScreen =
        shorterSideInches * ((1 - 0.05f * specificCategoryButtons) / specificCategoryButtons);
    const float viewInches = ListViewInches();
    return viewInches > 0 ? std::min(fromScreen, viewInches / kPageRowsInView) : fromScreen;
}

// n cells need only n - 1 gaps, so one spacing is added to the width before dividing. A width of
// 1000 with cells of 300 and spacing of 20 gives 1020 / 320, rounded down to 3 columns.
int HomePanel::PageColumns() const {
    engine::GridLayoutGroup* grid = GridOf(PageHolder());
    engine::ScrollRect* page = _specificCategoryHolder.get();
    if (!grid || !page) return kPageColumns;
    const float width = engine::RectTransform::Of(page->gameObject())->rect().width;
    const float step = grid->cellSize.x + grid->spacing.x;
    const float fit = step > 0 ? std::floor((width + grid->spacing.x) / step) : 0;
    // The upper bound keeps a tiny step from producing a float too large to convert to int.
    return std::max(kPageColumns, static_cast<int>(std::min(fit, 1e4f)));
}

// The container sits two levels above the scroll view. The level between them has a size of its
// own, which OpenFeaturedCategory sets separately.
GameObject* HomePanel::FeaturedContainer() const {
    engine::ScrollRect* strip = _trandingPanel.get();
    GameObject* parent = strip ? strip->gameObject().parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

TopSize* HomePanel::ContainerSize() const {
    GameObject* container = FeaturedContainer();
    return container ? container->GetComponent<TopSize>() : nullptr;
}

GameObject* HomePanel::ListHolder() const { return HolderOf(_categoryHolder.get()); }
GameObject* HomePanel::PageHolder() const { return HolderOf(_specificCategoryHolder.get()); }

engine::Routine HomePanel::CustomInit(engine::Canvas* canvas, std::vector<SequinCategories> categories,
                                      SequinCategories tranding, OpenGameAction openGame) {
    GameObject& self = gameObject();
    _trandingPanel.Reset(engine::ObjectSearch::FindComponent<engine::ScrollRect>(self, kFeaturedView));
    _categoryHolder.Reset(engine::ObjectSearch::FindComponent<engine::ScrollRect>(self, kList));
    _specificCategoryHolder.Reset(engine::ObjectSearch::FindComponent<engine::ScrollRect>(self, kPage));
    _specificText.Reset(engine::ObjectSearch::FindComponent<engine::Text>(self, "SpecificText"));
    _specificImage.Reset(engine::ObjectSearch::FindComponent<engine::Image>(self, "SpecificImage"));
    _canvas = canvas;
    _openGame = std::move(openGame);

    // The sizes below are measured through _categoryHolder and _canvas, so both have to be set
    // before this point.
    const float dpi = Dpi();
    const float screenInches = ScreenInches::ShorterSideInches(*this);
    _categoryButtonSize = RowInches(screenInches);
    if (engine::GridLayoutGroup* page = GridOf(PageHolder())) {
        page->cellSize = glm::vec2(PageCellInches(screenInches) * dpi);
        // PageColumns divides by the cell size, so the line above has to come first.
        page->constraintCount = PageColumns();
    }
    if (engine::ScrollRect* page = _specificCategoryHolder.get()) page->gameObject().SetActive(false);

    if (GameObject* container = FeaturedContainer()) container->SetActive(false);
    if (TopSize* top = ContainerSize()) {
        // FitListContent adds this component's size even while the container is hidden, so it
        // starts out small and gets its full size in OpenFeaturedCategory.
        top->targetSize = 0.1f;
        top->Resize();
    }
    GameObject* holder = ListHolder();
    if (holder)
        if (auto* mid = holder->GetComponent<MidSize>()) mid->ReFixSize();

    engine::GridLayoutGroup* grid = GridOf(holder);
    const float canvasWidth = _canvasSizeX > 0 ? _canvasSizeX : static_cast<float>(world().input().screenWidth());
    // Kept in a field because MakeRow needs it again when ShowFavorites builds a new row later.
    _rowSize = {canvasWidth, dpi * _categoryButtonSize};
    if (grid) grid->cellSize = _rowSize;

    // The two vectors run in parallel: rows[i] describes made[i], and the indexes that the
    // placement returns are used on made and placed alike.
    std::vector<SequinCategoryHolder*> made;
    std::vector<RowPlacement::Row> rows;
    SequinCategoryHolder* favourite = nullptr;
    // The whole list is kept, including the categories that get no row below.
    _categories = categories;
    for (const SequinCategories& category : categories) {
        if (category.name == "Your Own") continue;
        SequinCategoryHolder* holderRow = MakeRow(category);
        if (!holderRow) continue;
        if (category.name == "Favorite") favourite = holderRow;
        made.push_back(holderRow);
        // Besides its view order, the placement is told whether the category has any designs.
        rows.push_back({category.view_order, !category.slimes.empty()});
    }

    std::vector<bool> placed(made.size(), false);
    const std::vector<std::size_t> order = RowPlacement::Order(rows, categories.size());
    // Without a holder nothing is marked as placed, and the loop further down destroys all the
    // rows just made.
    if (holder) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            made[order[i]]->gameObject().SetParent(holder, false);
            made[order[i]]->gameObject().SetSiblingIndex(i);
            placed[order[i]] = true;
        }
    }
    // Rows the placement leaves out would live on unseen, holding their buttons and listeners.
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (placed[i]) continue;
        // Forgotten here so that the reordering below does not touch a row that is on its way out.
        if (made[i] == favourite) favourite = nullptr;
        made[i]->gameObject().SetActive(false);
        world().Destroy(made[i]->gameObject());
    }
    // The favourites go to the top whatever place their view order gave them, and the rows that
    // were above them move down by one.
    if (favourite) favourite->gameObject().SetSiblingIndex(0);
    // The carousel becomes a child of the same holder and counts as one more row, so it has to be
    // in place before the content height is worked out.
    PlaceCarousel(tranding);
    FitListContent();
    // The only wait in this routine: everything above runs in one go, so no frame shows a
    // half-built list.
    co_await engine::Wait::EndOfFrame();
}

// An instance without the row component is destroyed again, since it has no parent yet and nobody
// else would remove it. The see-all callback holds this panel, so a row must not outlive it. The
// caller places the row and refits the content.
SequinCategoryHolder* HomePanel::MakeRow(const SequinCategories& category) {
    GameObject* row = engine::Templates::Instantiate(world(), "Category");
    SequinCategoryHolder* holderRow = row ? row->GetComponent<SequinCategoryHolder>() : nullptr;
    if (!holderRow) {
        if (row) world().Destroy(*row);
        return nullptr;
    }
    holderRow->Init(category, _rowSize, _openGame, [this](const SequinCategories& c) { OpenSpecific(c); });
    return holderRow;
}

// Matches by name both in the stored categories and among the rows. A name that is not stored is
// not added to _categories, though its row is still made when it has designs.
void HomePanel::ShowFavorites(const SequinCategories& favorites) {
    for (SequinCategories& category : _categories)
        if (category.name == favorites.name) category = favorites;
    GameObject* holder = ListHolder();
    if (!holder) return;
    // Rows() returns a vector of its own and skips rows awaiting destruction, so destroying inside
    // the loop is fine, and so is a second call in the same frame.
    for (SequinCategoryHolder* row : Rows()) {
        if (row->GetCategories().name != favorites.name) continue;
        // Inactive at once, so that the list's height below no longer counts it.
        row->gameObject().SetActive(false);
        world().Destroy(row->gameObject());
    }
    if (!favorites.slimes.empty()) {
        if (SequinCategoryHolder* row = MakeRow(favorites)) {
            row->gameObject().SetParent(holder, false);
            row->gameObject().SetSiblingIndex(0);
        }
    }
    FitListContent();
}

// The carousel row starts out under the list's content and is either moved into the holder or
// destroyed, so a later call depends on what the first one did with it.
void HomePanel::PlaceCarousel(const SequinCategories& tranding) {
    engine::ScrollRect* list = _categoryHolder.get();
    GameObject* row = list && list->content() ? engine::ObjectSearch::Child(list->content()->gameObject(), "TrendingRow")
                                              : nullptr;
    GameObject* holder = ListHolder();
    if (!row) return;
    if (!holder || tranding.slimes.empty()) {
        world().Destroy(*row);
        return;
    }
    // Under the category rows, so that the rows keep their places.
    row->SetParent(holder, false);
    // The row is already counted as a child here: with five others the count is 6 and its index 5,
    // the last place.
    row->SetSiblingIndex(holder->childCount() - 1);
    row->SetActive(true);
    // The row has just changed parent and become active, so the layout is brought up to date
    // before the deck's Init runs.
    if (_canvas) _canvas->UpdateLayout();
    if (auto* deck = row->GetComponentInChildren<TrandingPanel>()) deck->Init(_canvas, tranding);
}

// Each active child takes one cell and one spacing, and the featured container's size is added on
// top. Five rows of 200 with a spacing of 10 and a container of 300 give 5 × 210 + 300 = 1350.
void HomePanel::FitListContent() {
    engine::ScrollRect* list = _categoryHolder.get();
    GameObject* holder = ListHolder();
    engine::GridLayoutGroup* grid = GridOf(holder);
    if (!list || !list->content() || !grid) return;
    const TopSize* top = ContainerSize();
    const float height = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(ActiveChildren(*holder)) +
                         (top ? top->GetSize() : 0);
    list->content()->SetSizeDelta({0, height});
}

// Children without the row component are passed over, as are rows already due to be destroyed;
// inactive rows are still returned.
std::vector<SequinCategoryHolder*> HomePanel::Rows() const {
    std::vector<SequinCategoryHolder*> rows;
    if (GameObject* holder = ListHolder())
        for (const auto& child : holder->children())
            if (auto* row = child->GetComponent<SequinCategoryHolder>(); row && !child->IsDestroyPending())
                rows.push_back(row);
    return rows;
}

// Can be called again with a new list, as the old buttons are cleared first. It relies on
// _categoryButtonSize from CustomInit and gives up with a warning if a part of the strip is
// missing.
void HomePanel::OpenFeaturedCategory(const SequinCategories& tranding) {
    engine::ScrollRect* strip = _trandingPanel.get();
    GameObject* container = FeaturedContainer();
    TopSize* containerSize = ContainerSize();
    if (!strip || !container || !containerSize || !strip->content()) {
        engine::Log::Warning("HomePanel: no featured strip to fill");
        return;
    }
    // The parent exists here, because FeaturedContainer went through it to reach the container.
    if (auto* stripSize = strip->gameObject().parent()->GetComponent<TopSize>()) {
        stripSize->targetSize = _categoryButtonSize + 0.25f;
        stripSize->Resize();
    }
    // Both sizes build on the row height in inches: a row of 0.8 gives a strip of 1.05 inside a
    // container of 1.3.
    containerSize->targetSize = _categoryButtonSize + 0.5f;
    containerSize->Resize();

    GameObject& content = strip->content()->gameObject();
    auto* grid = content.GetComponent<engine::GridLayoutGroup>();
    const float dpi = Dpi();
    if (grid) {
        // The strip was resized just above, so its height is right only after a layout update.
        if (_canvas) _canvas->UpdateLayout();
        const float h = engine::RectTransform::Of(strip->gameObject())->rect().height;
        // Square cells, a tenth of an inch lower than the strip: a height of 168 at 160 units per
        // inch gives 152. The minimum of 1 keeps a very low strip from giving a zero or negative
        // size.
        grid->cellSize = glm::vec2(std::max(h - 0.1f * dpi, 1.0f));
    }
    // Flattened before it is shown, so that it does not flash at full height; the pop-in reads
    // this scale as its start.
    container->transform().SetLocalScale({1, 0, 1});
    container->SetActive(true);

    DestroyChildren(content);
    int made = 0;
    int empty = 0;
    for (const SequinInfo& record : tranding.slimes) {
        // An identifier the catalogue lacks arrives as an empty entry: there is nothing to open.
        if (!record.json || record.identifier.empty()) {
            ++empty;
            continue;
        }
        GameObject* object = engine::Templates::Instantiate(world(), "SequinButton", &content);
        SequinButton* button = object ? object->GetComponent<SequinButton>() : nullptr;
        if (!button) continue;
        button->InitFromCostRecord(record, _openGame, Color::Blue());
        button->GetSequinJson().featured = true;
        ++made;
    }
    if (empty > 0)
        engine::Log::Warningf("HomePanel: {} featured entries name no design of the catalogue; they are left out", empty);
    // Only the buttons really made are counted, so skipped entries leave no blank space at the
    // end: 3 cells of 152 with a spacing of 8 give 480.
    if (grid) strip->content()->SetSizeDelta({(grid->cellSize.x + grid->spacing.x) * static_cast<float>(made), 0});
    FitListContent();

    // Marks a pop-in that is still owed. If the panel is hidden now, TurnOn finds the flag and
    // plays it; the routine clears it when it ends.
    openFeature = true;
    if (gameObject().activeInHierarchy()) {
        GameObject* holder = ListHolder();
        _popIn = StartRoutine(PopingFeaturePanel(container, holder, containerSize->GetSize()));
    }
}

// Moves three things together: the container's position from zero to where it stood, its scale up
// to 1, and the top edge of the list down by topSize to make room. The objects are held as plain
// pointers across frames, so they have to stay alive until the routine ends.
engine::Routine HomePanel::PopingFeaturePanel(GameObject* tran, GameObject* holder, float topSize) {
    engine::RectTransform* container = tran ? engine::RectTransform::Of(*tran) : nullptr;
    engine::RectTransform* list = holder ? engine::RectTransform::Of(*holder) : nullptr;
    if (!container) co_return;
    const glm::vec3 s0 = tran->transform().localScale();
    const glm::vec2 a0 = container->anchoredPosition();
    const glm::vec2 o0 = list ? list->offsetMax() : glm::vec2(0);
    float elapsed = 0;
    while (elapsed <= kPopSeconds) {
        elapsed += world().time().deltaTime;
        // The last pass runs with the elapsed time beyond the half second, where the clamp gives
        // exactly 1, so everything ends on its target whatever the frame rate.
        const float t = glm::clamp(Smootherstep(elapsed / kPopSeconds), 0.0f, 1.0f);
        co_await engine::Wait::NextFrame();
        container->SetAnchoredPosition(glm::mix(glm::vec2(0), a0, t));
        tran->transform().SetLocalScale(glm::mix(s0, glm::vec3(1), t));
        if (list) list->SetOffsetMax(glm::mix(o0, glm::vec2(0, -topSize), t));
    }
    openFeature = false;
}

void HomePanel::OpenSpecific(const SequinCategories& categories) {
    engine::Log::Debugf("on_category_seeall_clicked {} {}", world().services().device().UniqueIdentifier(),
                        categories.identifier);
    engine::ScrollRect* page = _specificCategoryHolder.get();
    GameObject* holder = PageHolder();
    if (!page || !holder) return;
    // The page is reused by every category, so it may still be scrolled down from the last visit.
    if (engine::RectTransform* content = page->content()) content->SetAnchoredPosition({0, 0});
    DestroyChildren(*holder);
    if (engine::ScrollRect* list = _categoryHolder.get()) list->gameObject().SetActive(false);
    page->gameObject().SetActive(true);

    engine::Text* title = _specificText.get();
    const glm::vec4 titleColor = title ? title->color() : glm::vec4(1);
    const Color color{titleColor.x, titleColor.y, titleColor.z, titleColor.w};
    for (const SequinInfo& record : categories.slimes) {
        GameObject* object = engine::Templates::Instantiate(world(), "SequinButton", holder);
        if (SequinButton* button = object ? object->GetComponent<SequinButton>() : nullptr)
            button->InitFromCostRecord(record, _openGame, color);
    }
    if (title) {
        // The category's name doubles as the translation key. A title without this component keeps
        // its text and changes only its colour.
        if (auto* localized = title->GetComponent<LocalizedText>()) {
            localized->key = categories.name;
            localized->LocalizeText();
        }
        title->SetColor({categories.color.r, categories.color.g, categories.color.b, categories.color.a});
    }
    engine::GridLayoutGroup* grid = GridOf(holder);
    if (grid && page->content()) {
        // Rounded up so that a part-filled row counts: 7 designs in 2 columns need 4 rows. The
        // height then gets 0.4 inches extra.
        const float rows = std::ceil(static_cast<float>(categories.slimes.size()) / static_cast<float>(PageColumns()));
        page->content()->SetSizeDelta({0, std::max((grid->cellSize.y + grid->spacing.y) * rows + 0.4f * Dpi(), 0.0f)});
        // A single design goes to the left edge instead of floating in the middle of the page.
        grid->childAlignment =
            categories.slimes.size() == 1 ? engine::TextAnchor::UpperLeft : engine::TextAnchor::UpperCenter;
    }
    // The header's back action leads to BackButton, which restores the home header.
    if (AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr)
        if (manager->_headerPanel)
            manager->_headerPanel->SetHeader([this] { BackButton(); }, [] {}, std::string(), true, false,
                                             manager->homeColor);
    if (engine::Image* icon = _specificImage.get()) {
        RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
        icon->SetOverrideSprite(runtime ? runtime->GetCategorySprite(categories.name) : nullptr);
    }
}

void HomePanel::TurnOn() {
    UICommenPanel::TurnOn();
    engine::ScrollRect* page = _specificCategoryHolder.get();
    // The page stays open only if it is open already and keepSeeAll asks for it; BackButton clears
    // that flag.
    if (page && !(keepSeeAll && page->gameObject().activeSelf())) page->gameObject().SetActive(false);
    if (engine::ScrollRect* list = _categoryHolder.get()) list->gameObject().SetActive(true);
    GameObject* container = FeaturedContainer();
    // Plays the pop-in that OpenFeaturedCategory could not start while the panel was hidden. The
    // check on _popIn keeps a second routine from moving the same objects at once.
    if (container && container->activeSelf() && openFeature && _popIn.IsDone()) {
        TopSize* size = ContainerSize();
        _popIn = StartRoutine(PopingFeaturePanel(container, ListHolder(), size ? size->GetSize() : 0));
    }
}

bool HomePanel::GetSpecialOpenPanel() const {
    const engine::ScrollRect* page = _specificCategoryHolder.get();
    return page && page->gameObject().activeSelf();
}

void HomePanel::BackButton() {
    if (engine::ScrollRect* page = _specificCategoryHolder.get()) page->gameObject().SetActive(false);
    keepSeeAll = false;
    if (AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr) manager->SetHomeHeader();
    if (engine::ScrollRect* list = _categoryHolder.get()) list->gameObject().SetActive(true);
}
