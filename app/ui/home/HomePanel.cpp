#include "app/ui/home/HomePanel.h"

#include "app/core/SequinApp.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/ObjectSearch.h"

namespace {
constexpr const char* kCategoryPage = "SpecificCategory";
}

engine::Routine HomePanel::CustomInit(engine::Canvas* canvas, std::vector<SequinCategories> categories,
                                      SequinCategories /*tranding*/, OpenGameAction openGame) {
    _canvas = canvas;
    _categories = std::move(categories);
    _openGame = std::move(openGame);
    co_await engine::Wait::EndOfFrame();
}

engine::GameObject* HomePanel::CategoryPage() const { return engine::ObjectSearch::Find(gameObject(), kCategoryPage); }

bool HomePanel::GetSpecialOpenPanel() const {
    const engine::GameObject* page = CategoryPage();
    return page && page->activeSelf();
}

void HomePanel::BackButton() {
    if (engine::GameObject* page = CategoryPage()) page->SetActive(false);
    keepSeeAll = false;
    if (AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr) manager->SetHomeHeader();
}
