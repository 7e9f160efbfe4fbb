/*
 * Shows the user's designs as a grid of buttons under two tabs. CustomInit finds the widgets and
 * sizes the cells, and OnOpenPanel starts each visit on the own designs. Opening a tab swaps the
 * tab listeners, chooses between the grid and the empty-state panel, and has DisplaySequins
 * rebuild the buttons and refit the scroll height. The edit button belongs to the shared header,
 * so this panel shows, hides and relabels it from outside. A deletion is confirmed in a dialog and
 * finished a moment later, with pb carrying the button from one step to the next.
 */
#include "app/ui/home/ProfilePanel.h"

#include "app/core/SequinApp.h"
#include "app/i18n/LocalizedText.h"
#include "app/model/RModel.h"
#include "app/ui/home/SequinButton.h"
#include "app/ui/home/TabLook.h"
#include "app/ui/misc/ScreenInches.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::GameObject;

namespace {

constexpr double kDeleteDelay = 0.1;

template <class T>
T* Named(GameObject& root, std::string_view name) {
    return engine::ObjectSearch::FindComponent<T>(root, name);
}

// Replaces whatever the button did before, so switching tabs back and forth does not pile up
// listeners. An empty action leaves the button without any, which is how the open tab ignores
// clicks.
void Listen(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

}  // namespace

float ProfilePanel::Dpi() const { return ScreenInches::UnitsPerInch(*this); }

GameObject* ProfilePanel::Holder() const {
    engine::ScrollRect* view = _sequinHolder.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    return content ? engine::ObjectSearch::Child(content->gameObject(), "Holder") : nullptr;
}

// Reached as the parent of the header's edit label; null while the app, the manager or the header
// is missing.
GameObject* ProfilePanel::EditButton() const {
    AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr;
    engine::Text* label = manager && manager->_headerPanel ? manager->_headerPanel->GetEditText() : nullptr;
    return label ? label->gameObject().parent() : nullptr;
}

engine::Routine ProfilePanel::CustomInit(engine::Canvas* canvas, OpenSequinAction openSequin) {
    GameObject& self = gameObject();
    // Active while its parts are measured; the last line turns it off again at the end of the
    // frame.
    self.SetActive(true);
    _openSequin = std::move(openSequin);
    _canvas = canvas;
    const float dpi = Dpi();
    // From the shorter side, so that a landscape window shows more columns, not larger cells.
    _buttonSize = ScreenInches::ShorterSideInches(*this) * (1 - 0.05f * buttonCount) / buttonCount;

    _ownSequinsButton.Reset(Named<engine::Button>(self, "AllRevizButton"));
    _publishedSequinsButton.Reset(Named<engine::Button>(self, "PublishedButton"));
    _followers.Reset(Named<engine::Text>(self, "Follower Number"));
    _following.Reset(Named<engine::Text>(self, "Following Number"));
    _likes.Reset(Named<engine::Text>(self, "Like Number"));
    _profilePic.Reset(Named<engine::Image>(self, "ProfilePic"));
    _sequinHolder.Reset(Named<engine::ScrollRect>(self, "Scroll View"));
    _userName.Reset(Named<engine::Text>(self, "ProfileText"));
    _initpanel.Reset(engine::ObjectSearch::Find(self, "InitPanel"));

    // The rectangles read below are right only after a layout update.
    if (_canvas) _canvas->UpdateLayout();
    float pictureAreaHeight = 0;
    if (engine::Image* picture = _profilePic.get()) {
        if (const auto* area = engine::RectTransform::Of(*picture->gameObject().parent())) {
            _scrollerXSize = area->rect().width;
            pictureAreaHeight = area->rect().height;
        }
    }
    if (engine::ScrollRect* view = _sequinHolder.get())
        _scrollerYSize = engine::RectTransform::Of(view->gameObject())->rect().height;
    if (engine::Text* name = _userName.get()) {
        engine::RectTransform* r = engine::RectTransform::Of(name->gameObject());
        r->SetSizeDelta({r->sizeDelta().x, 0.15f * dpi});
    }
    if (engine::Image* picture = _profilePic.get()) {
        engine::RectTransform* r = engine::RectTransform::Of(picture->gameObject());
        // A square as high as its area less the 0.15 inches given to the name above: an area of
        // 200 at 160 units per inch leaves 176. An area lower than the name gives 0, not a
        // negative size.
        r->SetSizeDelta(glm::vec2(std::max(pictureAreaHeight - 0.15f * dpi, 0.0f)));
        r->SetAnchoredPosition({0, 0.08f * dpi});
    }
    if (GameObject* holder = Holder())
        if (auto* grid = holder->GetComponent<engine::GridLayoutGroup>()) {
            grid->cellSize = glm::vec2(_buttonSize * dpi);
            grid->spacing = glm::vec2(_buttonSize / 10 * dpi);
        }

    co_await engine::Wait::EndOfFrame();
    if (app()) app()->CheckProfile();
    self.SetActive(false);
}

void ProfilePanel::OnOpenPanel() {
    OpenOwnSequins();
    // True means that the next press of the edit button turns editing on, so each visit starts
    // outside edit mode.
    _edit = true;
    engine::ScrollRect* view = _sequinHolder.get();
    if (engine::RectTransform* content = view ? view->content() : nullptr) content->SetAnchoredPosition({0, 0});
}

// The empty-state panel is shown exactly when the grid and the edit button are hidden, as there is
// nothing to edit without designs.
void ProfilePanel::ShowState(bool empty) {
    if (GameObject* panel = _initpanel.get()) panel->SetActive(empty);
    if (engine::ScrollRect* view = _sequinHolder.get()) view->gameObject().SetActive(!empty);
    if (GameObject* edit = EditButton()) edit->SetActive(!empty);
}

void ProfilePanel::SetEditLabel(const char* key) {
    AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr;
    engine::Text* label = manager && manager->_headerPanel ? manager->_headerPanel->GetEditText() : nullptr;
    if (auto* localized = label ? label->GetComponent<LocalizedText>() : nullptr) {
        localized->key = key;
        localized->LocalizeText();
    }
}

void ProfilePanel::ShowSelectedTab(engine::Button* shown, engine::Button* other) {
    if (TabLook* look = shown ? shown->GetComponent<TabLook>() : nullptr) look->SetSelected(true);
    if (TabLook* look = other ? other->GetComponent<TabLook>() : nullptr) look->SetSelected(false);
}

// Without a model the list is empty and the empty state shows.
void ProfilePanel::OpenOwnSequins() {
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    const auto list = runtime ? runtime->GetProfileSequin() : std::vector<std::shared_ptr<SequinJsonOwnResponse>>{};
    Listen(_ownSequinsButton.get(), nullptr);
    Listen(_publishedSequinsButton.get(), [this] { OpenPublishedPutties(); });
    ShowSelectedTab(_ownSequinsButton.get(), _publishedSequinsButton.get());
    ShowState(list.empty());
    SetEditLabel("Edit");
    DisplaySequins(list);
}

void ProfilePanel::OpenPublishedPutties() {
    Listen(_ownSequinsButton.get(), [this] { OpenOwnSequins(); });
    Listen(_publishedSequinsButton.get(), nullptr);
    ShowSelectedTab(_publishedSequinsButton.get(), _ownSequinsButton.get());
    ShowState(true);
    SetEditLabel("Edit");
    // Both tabs share one grid, so the empty list clears out the other tab's buttons.
    DisplaySequins({});
}

// The old buttons are still children when the new ones are added; FixScroller leaves them out
// because they are pending destruction. Null entries get no button.
void ProfilePanel::DisplaySequins(const std::vector<std::shared_ptr<SequinJsonOwnResponse>>& mySequins) {
    GameObject* holder = Holder();
    if (!holder) return;
    for (const auto& child : holder->children()) {
        child->SetActive(false);
        world().Destroy(*child);
    }
    engine::Log::Debugf("Profile count buttons = {}", mySequins.size());
    for (const auto& design : mySequins) {
        if (!design) continue;
        GameObject* made = engine::Templates::Instantiate(world(), "SequinButton", holder);
        SequinButton* button = made ? made->GetComponent<SequinButton>() : nullptr;
        if (!button) continue;
        button->Init(static_cast<const SequinJson&>(*design), _openSequin,
                     [this](SequinButton& b) { DeleteSequin(b); }, true);
    }
    FixScroller();
}

int ProfilePanel::Columns() const {
    // The canvas width and the cell are both in canvas units.
    const float cell = _buttonSize * Dpi();
    const float width = _canvasSizeX > 0 ? _canvasSizeX : static_cast<float>(world().input().screenWidth());
    const float columns = cell > 0 ? std::floor(width / cell) : 1;
    // At least one column, even when a cell is wider than the canvas, because FixScroller divides
    // by this. The upper bound keeps the conversion to int in range.
    return std::max(1, static_cast<int>(std::min(columns, 1e6f)));
}

void ProfilePanel::FixScroller() {
    GameObject* holder = Holder();
    engine::ScrollRect* view = _sequinHolder.get();
    auto* grid = holder ? holder->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!holder || !view || !view->content() || !grid) return;
    int children = 0;
    for (const auto& child : holder->children())
        if (!child->IsDestroyPending()) ++children;
    // Whole-number division rounded up: 7 buttons in 4 columns give 10 / 4 = 2 rows, and none give
    // 0.
    const int rows = (children + Columns() - 1) / Columns();
    view->content()->SetSizeDelta(
        {0, std::max((grid->cellSize.y + grid->spacing.y) * static_cast<float>(rows) + 0.4f * Dpi(), 0.0f)});
}

// _edit holds the mode the next press will set, not the current one. The first press passes true
// to the buttons, flips the field to false and labels the button "Done"; the second undoes all of
// that.
void ProfilePanel::SetEditMode() {
    if (GameObject* holder = Holder())
        for (const auto& child : holder->children())
            if (auto* button = child->GetComponent<SequinButton>()) button->SetEditMode(_edit);
    _edit = !_edit;
    SetEditLabel(_edit ? "Edit" : "Done");
}

void ProfilePanel::DeleteSequin(SequinButton& button) {
    AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr;
    if (!manager) return;
    DynamicPopUp::ClickEvent& confirm =
        manager->OpenDynamicPanel("DELETE", "Are you sure you want to delete ", "Delete", AppUIManager::kDialogSize);
    // Held weakly because the button can be destroyed while the dialog is open, for instance by
    // TurnOff; confirming then does nothing.
    engine::WeakRef<SequinButton> target(&button);
    confirm.AddListener([this, target] {
        SequinButton* b = target.get();
        GameObject* holder = Holder();
        if (!b || !holder) return;
        // The button being deleted is still counted, so a count of 1 means it is the last one and
        // the empty state takes over.
        const std::size_t n = holder->childCount();
        if (GameObject* panel = _initpanel.get()) panel->SetActive(n == 1);
        if (engine::ScrollRect* view = _sequinHolder.get()) view->gameObject().SetActive(n != 1);
        if (GameObject* edit = EditButton()) edit->SetActive(n != 1);
        pb = target;
        b->Delete();
        // The button's own Delete runs now, while its object stays for another tenth of a second
        // before DeleteButton destroys it.
        StartRoutine(DeleteAfter(kDeleteDelay));
    });
}

engine::Routine ProfilePanel::DeleteAfter(double seconds) {
    co_await engine::Wait::Seconds(seconds);
    DeleteButton();
}

// If the button has gone in the meantime, only the scroll height is refitted. The destroyed one is
// already left out of that count.
void ProfilePanel::DeleteButton() {
    if (SequinButton* b = pb.get()) world().Destroy(b->gameObject());
    pb.Reset(nullptr);
    FixScroller();
}

// The header stays on screen for other panels, so the edit button has to be hidden here. The
// design buttons are dropped too, and OnOpenPanel builds them afresh.
void ProfilePanel::TurnOff() {
    UICommenPanel::TurnOff();
    if (GameObject* edit = EditButton()) edit->SetActive(false);
    if (GameObject* holder = Holder())
        for (const auto& child : holder->children()) world().Destroy(*child);
}

// Has no effect until CustomInit has found the text, so a number set earlier is not kept; the two
// setters below work the same way.
void ProfilePanel::SetFollowers(int number) {
    if (engine::Text* t = _followers.get()) t->SetText(std::to_string(number));
}

void ProfilePanel::SetFollowing(int number) {
    if (engine::Text* t = _following.get()) t->SetText(std::to_string(number));
}

void ProfilePanel::SetLikes(int number) {
    if (engine::Text* t = _likes.get()) t->SetText(std::to_string(number));
}
