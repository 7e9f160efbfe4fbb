/*
 * Fills a scroll strip with option buttons and sizes it. CustomInit finds the scroller, makes one
 * button per entry from a template and ends with FixScroller, which needs the canvas, the scroller
 * and the finished options. Options reads the buttons back from the content's children, so no
 * separate list has to be kept in step.
 */
#include "app/ui/create/UISelectionPanel.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Templates.h"

#include <algorithm>

void UISelectionPanel::CustomInit(engine::Canvas* canvas, const std::vector<ButtonInfo>& number,
                                  const std::string& button, UIClickButton::FillingBar ac, bool removeBackGround,
                                  bool removeHighlight, bool dynamicHighlight, const std::string& sound) {
    _canvas = canvas;
    _actionCreate = std::move(ac);
    _scrollerRect = engine::ObjectSearch::FindComponent<engine::ScrollRect>(gameObject(), "Scroll View");
    engine::RectTransform* content = _scrollerRect ? _scrollerRect->content() : nullptr;
    if (!content) {
        engine::Log::Warningf("UISelectionPanel \"{}\": no \"Scroll View\" with a content", gameObject().name());
        return;
    }
    for (const ButtonInfo& info : number) {
        engine::GameObject* option = engine::Templates::Instantiate(world(), "UI/" + button, &content->gameObject());
        UIClickButton* click = option ? option->GetComponent<UIClickButton>() : nullptr;
        // All entries share one template, so the first failure ends the loop instead of repeating
        // the warning. The useless object is destroyed, and the strip is not resized.
        if (!click) {
            engine::Log::Warningf("UISelectionPanel: the template \"UI/{}\" makes no option button", button);
            if (option) world().Destroy(*option);
            return;
        }
        option->SetName(button);  // a plain name, for paths in drive scripts
        click->Init(canvas, info, _actionCreate, removeBackGround, removeHighlight, dynamicHighlight, sound);
    }
    FixScroller();
}

std::vector<UIClickButton*> UISelectionPanel::Options() const {
    std::vector<UIClickButton*> options;
    engine::RectTransform* content = _scrollerRect ? _scrollerRect->content() : nullptr;
    if (!content) return options;
    for (const auto& child : content->gameObject().children())
        if (!child->IsDestroyPending())
            if (auto* option = child->GetComponent<UIClickButton>()) options.push_back(option);
    return options;
}

void UISelectionPanel::FixScroller() {
    if (!_canvas || !_scrollerRect) return;
    engine::RectTransform* view = engine::RectTransform::Of(_scrollerRect->gameObject());
    engine::RectTransform* content = _scrollerRect->content();
    if (!view || !content) return;
    const float viewWidth = view->rect().width;
    const auto count = static_cast<float>(Options().size());
    // The content spans the view; its size delta is how far it reaches beyond it.
    content->SetAnchors({0, 0}, {1, 1});
    float extra = 0;
    if (auto* grid = content->gameObject().GetComponent<engine::GridLayoutGroup>()) {
        // The button size is scaled by the screen's dpi, so options keep about the same physical
        // size on different devices.
        const float side = _buttonSize * world().input().dpi();
        grid->cellSize = {side, side};
        // Every option brings one spacing, and the surplus one is taken off again. With side 100,
        // spacing 10, padding 20, five options and a view of 400, this is 550 + 20 - 10 - 400 =
        // 160.
        extra = (side + grid->spacing.x) * count + grid->padding.horizontal() - grid->spacing.x - viewWidth;
    }
    // Two such options would give -170; the clamp to 0 keeps the content from becoming narrower
    // than the view.
    content->SetSizeDelta({std::max(0.0f, extra), 0});
}

void UISelectionPanel::TurnOn() {
    bool first = true;
    for (UIClickButton* option : Options()) {
        // Only the first option is highlighted, whatever was chosen on an earlier visit.
        option->Highlight(first);
        first = false;
    }
    if (engine::RectTransform* content = _scrollerRect ? _scrollerRect->content() : nullptr) {
        // Leftover scroll movement is stopped before the reset, or it could carry the strip away
        // from its start again.
        _scrollerRect->StopMovement();
        content->SetAnchoredPosition({0, 0});
    }
}
