/*
 * Runs the app's interface: it finds the screens under the canvas, initialises them one after
 * another and then moves between them. Awake registers the manager and shows the loading panel;
 * Init does the real set-up and enables Update near its end. Navigation follows a pattern: switch
 * screens, set header and bottom bar, and remember the screen with an action that restores it,
 * which closing a design replays. A chosen design opens through a fade, item access decides
 * whether play starts, and while _inGame is true Update counts time, coins and rating prompts.
 */
#include "app/ui/shell/AppUIManager.h"

#include "app/audio/AudioAssistant.h"
#include "app/base/SequinNotifications.h"
#include "app/core/SequinApp.h"
#include "app/economy/CoinOfTheDay.h"
#include "app/economy/PriceManager.h"
#include "app/economy/SequinOfTheDayPanel.h"
#include "app/model/RModel.h"
#include "app/records/SequinJsonOwnResponse.h"
#include "app/surface/InGamePanel.h"
#include "app/ui/create/CreatePanel.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/ProfilePanel.h"
#include "app/ui/misc/RatingPanel.h"
#include "app/ui/shell/HeaderPanel.h"
#include "app/ui/shell/LandingDesign.h"
#include "app/ui/shell/LowerBarButtons.h"
#include "app/ui/shell/UILowerPanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

template <class T>
T* Find(engine::GameObject* root, std::string_view name) {
    return root ? engine::ObjectSearch::FindComponent<T>(*root, name) : nullptr;
}

}  // namespace

// Accepts a null parent, so a scene without a canvas gives null parts and the callers' checks deal
// with the rest.
engine::GameObject* AppUIManager::GetTransform(engine::GameObject* parent, std::string_view name) {
    return parent ? engine::ObjectSearch::Find(*parent, name) : nullptr;
}

void AppUIManager::Awake() {
    // Update stays off until Init enables it; otherwise its first call would open a design before
    // the screens had been found.
    SetEnabled(false);
    // A canvas on this object is preferred, then the first root canvas of the world; with neither,
    // _canvas is null.
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        std::vector<engine::Canvas*> canvases;
        engine::Canvas::RootCanvases(world(), canvases);
        if (!canvases.empty()) canvas = canvases.front();
    }
    _canvas = canvas ? &canvas->gameObject() : nullptr;
    if (SequinApp* root = app()) root->SetInterface(this);
    // Looked up directly, because _loadingPanel is filled by FindParts, which runs later, in Init.
    if (engine::GameObject* loading = GetTransform(_canvas, "LoadingPanel")) loading->SetActive(true);
    // The model may outlive this view when the scene is torn down.
    if (RModel* runtime = Runtime())
        runtime->SetInGameSource([this, alive = AliveToken()] { return *alive && _inGame; });
}

// ---- Start-up -----------------------------------------------------------------------------

void AppUIManager::FindParts() {
    // A part that is not found, or lacks the expected component, stays null; this is why the rest
    // of the class tests its panels before use.
    _fadeImage = Find<engine::Image>(_canvas, "FadeImage");
    _headerPanel = Find<HeaderPanel>(_canvas, "Top Header");
    _homePanel = Find<HomePanel>(_canvas, "HomePanel");
    _createPanel = Find<CreatePanel>(_canvas, "CreatePanel");
    _profilePanel = Find<ProfilePanel>(_canvas, "ProfilePanel");
    _settingsPanel = Find<UICommenPanel>(_canvas, "SettingsPanel");
    _ingamePanel = Find<InGamePanel>(_canvas, "InGamePanel");
    _loadingPanel = GetTransform(_canvas, "LoadingPanel");
    _lowerPanel = Find<UILowerPanel>(_canvas, "Lower Panel");
    _home = Find<engine::Button>(_canvas, "Home");
    _create = Find<engine::Button>(_canvas, "Create");
    _profile = Find<engine::Button>(_canvas, "Profile");
    // The dialogs below are searched for under the manager's own object, not under the canvas.
    engine::GameObject* self = &gameObject();
    _ratingPanel = Find<RatingPanel>(self, "RatePanel");
    _dynamicPopUp = Find<DynamicPopUp>(self, "DynamicPanel");
    _sequinOfTheDay = Find<SequinOfTheDayPanel>(self, "RevizOfTheDay");
    _bonusCoinsPanel = Find<CoinOfTheDay>(self, "DailyBonus");
}

// Builds the home rows: favourites first, then the main menu in its own order. The category
// "trending" goes into the argument instead of the list; if there were two, the later would
// replace the earlier. Without a model the list is empty and the argument is left as it was.
std::vector<SequinCategories> AppUIManager::HomeCategories(SequinCategories& trending) const {
    std::vector<SequinCategories> list;
    RModel* runtime = Runtime();
    if (!runtime) return list;
    list.push_back(runtime->GetFavoriteSequin());
    for (SequinCategories& category : runtime->GetMainMenu().data) {
        if (category.identifier == "trending") trending = std::move(category);
        else list.push_back(std::move(category));
    }
    return list;
}

// Divides the canvas width by the scaler's factor: 1080 with a factor of 2 gives 540. A missing
// scaler or a factor not above zero counts as 1, and without a canvas the width is 0.
float AppUIManager::CanvasWidth() const {
    const engine::Canvas* canvas = GetCanvas();
    const engine::RectTransform* rect = canvas ? canvas->rectTransform() : nullptr;
    if (!rect) return 0;
    const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    const float factor = scaler && scaler->scaleFactor > 0 ? scaler->scaleFactor : 1;
    return rect->rect().width / factor;
}

// Gives each screen two switches, one for the header's buttons and one for the bottom bar. It
// needs FindParts to have run, because screens that are still null are left out of Screens().
void AppUIManager::WireShellButtons() {
    auto header = [this](bool on) {
        if (_headerPanel) _headerPanel->ButtonsState(on);
    };
    auto navigation = [this](bool on) { ButtonsState(on); };
    for (UICommenPanel* screen : Screens()) screen->SetShellButtons(header, navigation);
}

engine::Routine AppUIManager::Init() {
    // Comes first, since all the steps below work on the members it fills.
    FindParts();
    if (_dynamicPopUp) {
        _dynamicPopUp->Getref();
        _dynamicPopUp->gameObject().SetActive(false);
    }
    SequinCategories trending;
    std::vector<SequinCategories> categories = HomeCategories(trending);
    // The layout is brought up to date before the width is read from the canvas rectangle.
    if (engine::Canvas* canvas = GetCanvas()) canvas->UpdateLayout();
    const float width = CanvasWidth();
    WireShellButtons();

    // Every step is made first and then awaited: GCC 12 destroys a temporary of a co_await
    // expression twice, and the steps take callbacks by value.
    const UICommenPanel::ButtonsCallback buttons = [this](bool on) { ButtonsState(on); };
    if (_headerPanel) co_await _headerPanel->Init();
    // The flag says whether a screen receives the bottom bar's switch; settings and the in-game
    // screen get an empty callback. Each screen finishes its Init before the next one begins.
    const std::vector<std::pair<UICommenPanel*, bool>> screens = {
        {_profilePanel, true}, {_createPanel, true}, {_homePanel, true}, {_settingsPanel, false}, {_ingamePanel, false}};
    for (const auto& [screen, resets] : screens) {
        if (!screen) continue;
        engine::Routine step = screen->Init(width, resets ? buttons : UICommenPanel::ButtonsCallback());
        co_await step;
    }

    engine::Canvas* canvas = GetCanvas();
    // Home and profile share this action, so a design picked on either goes through the same fade.
    const DesignAction openGame = [this](const SequinJson& design) { OpenGame(design); };
    if (_homePanel) {
        // The category list and the trending category are given away here and must not be read
        // afterwards.
        engine::Routine step = _homePanel->CustomInit(canvas, std::move(categories), std::move(trending), openGame);
        co_await step;
    }
    if (_createPanel) {
        engine::Routine step = _createPanel->CustomInit(_headerPanel, inCreateColor, canvas,
                                                        [this] { BackToHomeFromCreate(); }, [this] { CreatedNewSequin(); });
        co_await step;
    }
    if (_profilePanel) {
        engine::Routine step = _profilePanel->CustomInit(canvas, openGame);
        co_await step;
    }
    if (_ingamePanel) co_await _ingamePanel->CustomInit();

    if (_ratingPanel) _ratingPanel->CustomInit();
    if (_sequinOfTheDay) _sequinOfTheDay->gameObject().SetActive(false);
    if (_bonusCoinsPanel) _bonusCoinsPanel->gameObject().SetActive(false);
    // Home is set up while the loading panel is still on, and the panel goes off only after that.
    OpenHome();
    if (_loadingPanel) _loadingPanel->SetActive(false);
    // From here on Update runs, and its first call opens the start design or tries the landing
    // page; all the screens it touches are ready by now.
    SetEnabled(true);

    OfferDailyRewards();
    // The counters are filled once by hand, since the listener reports later changes. The source
    // is kept beside the listener, so that OnDestroy removes it from the object it was added to.
    if (PriceManager* prices = PriceManager::instance) {
        SetCoinText(prices->coins());
        _coinsSource = prices;
        _coinsListener = prices->OnCoinsChanged.AddListener([this](int coins) { SetCoinText(coins); });
    }
}

// Takes the coin listener off again; it captures this view and must not be called after the view
// is gone.
void AppUIManager::OnDestroy() {
    // The price manager may have gone first; its instance is cleared when it does.
    if (_coinsSource && _coinsSource == PriceManager::instance) _coinsSource->OnCoinsChanged.RemoveListener(_coinsListener);
    _coinsSource = nullptr;
}

void AppUIManager::OfferDailyRewards() {
    PriceManager* prices = PriceManager::instance;
    if (!prices) return;
    // Asking uses the day up, so an item the catalogue lacks (nothing to play) is not asked for.
    if (_sequinOfTheDay && SequinOfTheDay() && prices->CanOpenFreeItemOfTheDay())
        _sequinOfTheDay->OpenSequinOfTheDay(Runtime()->GetSequinInfo(prices->GetSequinOfTheDay()).name);
    // Independent of the design above, so one call can open both panels.
    if (_bonusCoinsPanel && prices->HasBonusCoin()) _bonusCoinsPanel->OpenCoin(prices->bonusCoins);
}

// ---- State --------------------------------------------------------------------------------

engine::Canvas* AppUIManager::GetCanvas() const { return _canvas ? _canvas->GetComponent<engine::Canvas>() : nullptr; }

// LowerBarButtons is a short-lived wrapper around the three buttons, built for each call.
void AppUIManager::ButtonsState(bool state) { LowerBarButtons(_home, _create, _profile).SetInteractable(state); }

void AppUIManager::SetCoinText(int coin) {
    // All counters in the list show the same number; null entries are skipped.
    for (engine::Text* text : coinList)
        if (text) text->SetText(std::to_string(coin));
}

PopUpPanel* AppUIManager::GetOpenedPopUpPanel() const {
    // popUpOpened is shared by all pop-ups and may still name one that has been hidden, hence the
    // test for being active.
    engine::GameObject* open = PopUpPanel::popUpOpened;
    if (!open || !open->activeInHierarchy()) return nullptr;
    return open->GetComponent<PopUpPanel>();
}

// Returns the screens that exist, so callers need no null checks. The header, the bottom bar and
// the pop-ups are not among them.
std::vector<UICommenPanel*> AppUIManager::Screens() const {
    std::vector<UICommenPanel*> screens;
    for (UICommenPanel* screen : {static_cast<UICommenPanel*>(_homePanel), static_cast<UICommenPanel*>(_createPanel),
                                  static_cast<UICommenPanel*>(_profilePanel), _settingsPanel,
                                  static_cast<UICommenPanel*>(_ingamePanel)})
        if (screen) screens.push_back(screen);
    return screens;
}

engine::PlayerPrefs& AppUIManager::Prefs() const { return world().services().prefs(); }

// Null without an app or without the model, so callers have to test the result.
RModel* AppUIManager::Runtime() const { return app() ? app()->GetModel<RModel>() : nullptr; }

// Empty unless debug logging is on, so the device is not asked for its identifier on behalf of
// messages that would not be written.
std::string AppUIManager::DeviceId() const {
    return engine::Log::DebugEnabled() ? world().services().device().UniqueIdentifier() : std::string();
}

// The two values belong together: when a design closes, the panel is forced open and then the
// action restores its header and bar. Navigation has to replace both, or the user would return to
// one screen with another one's header.
void AppUIManager::RememberScreen(UICommenPanel* panel, Action action) {
    _currentOpenPanel = panel;
    _lastOpenPanelAction = std::move(action);
}

// ---- Bottom bar and headers ---------------------------------------------------------------

void AppUIManager::ResetButton(UICommenPanel* forHome, UICommenPanel* forCreate, UICommenPanel* forProfile) {
    // The arguments are tested only for null: a null one makes its button switch the bar back on
    // after a press. OpenHome passes null for home, so pressing Home then ends with
    // ButtonsState(true), while pressing Profile leaves the bar's state alone.
    LowerBarButtons bar(_home, _create, _profile);
    bar.Rewire(
        [this, forHome] {
            // The handlers switch screens themselves and do not rewire the bar, so the choice made
            // by the null arguments stays in force until the next ResetButton.
            if (_homePanel) _homePanel->ForceOpen();
            if (_profilePanel) _profilePanel->ForceClose();
            ResetLowerButtonsUI(_home);
            SetHomeHeader();
            RememberScreen(_homePanel, [this] { OpenHome(); });
            if (!forHome) ButtonsState(true);
        },
        [this, forCreate] {
            StartCreatingFromBar();
            if (!forCreate) ButtonsState(true);
        },
        [this, forProfile] {
            if (_homePanel) _homePanel->ForceClose();
            // Skipped when the profile is already on, so a second press does not open it again.
            if (_profilePanel && !_profilePanel->gameObject().activeSelf()) _profilePanel->ForceOpen();
            SetProfileHeader();
            ResetLowerButtonsUI(_profile);
            RememberScreen(_profilePanel, [this] { OpenProfile(); });
            if (!forProfile) ButtonsState(true);
        });
}

// The bar's way into creating. Unlike OpenCreate, it closes home and profile and forces the create
// screen open itself.
void AppUIManager::StartCreatingFromBar() {
    engine::Log::Debugf("on_create_slime_clicked {}", DeviceId());
    if (_homePanel) _homePanel->ForceClose();
    if (_profilePanel) _profilePanel->ForceClose();
    if (_createPanel) _createPanel->ForceOpen();
    // Edit mode is announced before StartCreating, so the listeners have heard of it when creating
    // begins.
    if (app()) app()->Notify(SequinNotifications::EditModeSequin, nullptr, {true});
    if (_createPanel) _createPanel->StartCreating();
    RememberScreen(_createPanel, [this] { OpenCreate(); });
    if (_lowerPanel) _lowerPanel->Close();
}

void AppUIManager::ResetLowerButtonsUI(engine::Button* selected) {
    LowerBarButtons(_home, _create, _profile).Select(selected, kSelectedTextColor, kDeselectedTextColor);
}

void AppUIManager::SetHomeHeader() {
    if (!_headerPanel) return;
    if (_homePanel) _homePanel->keepSeeAll = false;
    // While home has a special panel open, the header's button leads back out of that panel;
    // otherwise it opens the settings.
    if (_homePanel && _homePanel->GetSpecialOpenPanel())
        _headerPanel->SetHeader([this] { _homePanel->BackButton(); }, nullptr, "REVIZ", true, false, homeColor);
    else
        _headerPanel->SetHeader([this] { OpenSettings(); }, "REVIZ", homeColor);
    ShowCoinsHolder();
}

// The holder follows the first counter in coinList: it shows when that text exists and is enabled.
// Without one it is hidden, and the warning is logged once, because this runs each time the home
// header is set.
void AppUIManager::ShowCoinsHolder() {
    engine::GameObject* holder =
        _headerPanel ? engine::ObjectSearch::Child(_headerPanel->gameObject(), "CoinsHolder") : nullptr;
    if (!holder) return;
    if (coinList.empty() || !coinList.front()) {
        if (!_warnedNoCoinText) engine::Log::Warning("AppUIManager: no coin counter in coinList; the coins stay hidden");
        _warnedNoCoinText = true;
        holder->SetActive(false);
        return;
    }
    holder->SetActive(coinList.front()->enabled());
}

void AppUIManager::SetProfileHeader() {
    if (!_headerPanel) return;
    // Settings opened from here use the profile's own variant, so that closing them leads back to
    // the profile and not to home.
    _headerPanel->SetProfile([this] {
        if (_profilePanel) _profilePanel->SetEditMode();
    }, [this] { OpenSettingsFromProfile(); }, "PROFILE", homeColor);
}

// ---- Navigation ---------------------------------------------------------------------------

void AppUIManager::InterstitialCheck() {
    // Compares the time played in the last design with the remote timer: with a timer of 60, 75
    // seconds of play show the advert and 40 do not. A timer of zero or below turns this off. The
    // time is not reset here but when a design opens.
    SequinApp* root = app();
    if (!root) return;
    const int outTimer = root->remoteSettingsInterstitialOutTimer;
    if (outTimer > 0 && _inGameTime >= static_cast<float>(outTimer)) root->showInterstitialAd();
}

// Sets up the bar, header and remembered screen for home but switches no screen itself; callers
// coming from another screen open the home panel first.
void AppUIManager::OpenHome() {
    InterstitialCheck();
    ResetButton(nullptr, _homePanel, _homePanel);
    SetHomeHeader();
    RememberScreen(_homePanel, [this] { OpenHome(); });
    ResetLowerButtonsUI(_home);
    if (_lowerPanel) _lowerPanel->Open();
}

// Rewires the bar with create as the current tab and starts creating. It is also the action
// remembered for the create screen, which FadeInOutFromSequinToHome runs after forcing that screen
// open.
void AppUIManager::OpenCreate() {
    engine::Log::Debugf("on_create_slime_clicked {}", DeviceId());
    ResetButton(_createPanel, nullptr, _createPanel);
    if (app()) app()->Notify(SequinNotifications::EditModeSequin, nullptr, {true});
    if (_createPanel) _createPanel->StartCreating();
    RememberScreen(_createPanel, [this] { OpenCreate(); });
    ResetLowerButtonsUI(_create);
    if (_lowerPanel) _lowerPanel->Close();
    if (_headerPanel) _headerPanel->ButtonsState(false);
}

// The profile's counterpart of OpenHome: it runs the advert check and sets the bar and header, and
// leaves opening the panel to the caller.
void AppUIManager::OpenProfile() {
    InterstitialCheck();
    ResetButton(_profilePanel, _profilePanel, nullptr);
    SetProfileHeader();
    RememberScreen(_profilePanel, [this] { OpenProfile(); });
    ResetLowerButtonsUI(_profile);
    if (_lowerPanel) _lowerPanel->Open();
}

// Takes the same steps as StartCreatingFromBar, but writes no log line and ends by switching the
// bar's buttons on.
void AppUIManager::ProfileToCreate() {
    if (_homePanel) _homePanel->ForceClose();
    if (_profilePanel) _profilePanel->ForceClose();
    if (_createPanel) _createPanel->ForceOpen();
    if (app()) app()->Notify(SequinNotifications::EditModeSequin, nullptr, {true});
    if (_createPanel) _createPanel->StartCreating();
    RememberScreen(_createPanel, [this] { OpenCreate(); });
    if (_lowerPanel) _lowerPanel->Close();
    ButtonsState(true);
}

void AppUIManager::OpenSettings() {
    if (_headerPanel) _headerPanel->SetHeader([this] { CloseSettings(); }, nullptr, "Settings", true, false, homeColor);
    // The flag is true on the way into the settings, and CloseSettings passes false on the way
    // back.
    if (_settingsPanel) _settingsPanel->OpenPanel(_homePanel, true);
    RememberScreen(_settingsPanel, [this] { OpenSettings(); });
    if (_lowerPanel) _lowerPanel->Close();
}

void AppUIManager::OpenSettingsFromProfile() {
    if (_headerPanel)
        _headerPanel->SetHeader([this] { CloseSettingsToProfile(); }, nullptr, "Settings", true, false, homeColor);
    if (_settingsPanel) _settingsPanel->OpenPanel(_profilePanel, true);
    // Remembers this variant rather than OpenSettings, so that replaying it keeps the way back to
    // the profile.
    RememberScreen(_settingsPanel, [this] { OpenSettingsFromProfile(); });
    if (_lowerPanel) _lowerPanel->Close();
}

// Does most of what OpenHome does but leaves out InterstitialCheck, so coming back from the
// settings never triggers the advert check.
void AppUIManager::CloseSettings() {
    if (_homePanel) _homePanel->OpenPanel(_settingsPanel, false);
    ResetButton(nullptr, _homePanel, _homePanel);
    if (_headerPanel) _headerPanel->SetHeader([this] { OpenSettings(); }, "REVIZ", homeColor);
    ShowCoinsHolder();
    if (_lowerPanel) _lowerPanel->Open();
    RememberScreen(_homePanel, [this] { OpenHome(); });
}

// The way back for settings opened from the profile; like CloseSettings it runs no advert check.
void AppUIManager::CloseSettingsToProfile() {
    if (_profilePanel) _profilePanel->OpenPanel(_settingsPanel, false);
    ResetButton(_profilePanel, _profilePanel, nullptr);
    SetProfileHeader();
    if (_lowerPanel) _lowerPanel->Open();
    RememberScreen(_profilePanel, [this] { OpenProfile(); });
}

void AppUIManager::BackToHomeFromInGame() {
    if (_homePanel) _homePanel->OpenPanel(_ingamePanel, true);
    // The design is destroyed before OpenHome sets home's header, bar and remembered screen.
    if (app()) app()->Notify(SequinNotifications::DestroyCurrentSequin, nullptr, {});
    OpenHome();
}

void AppUIManager::BackToHomeFromCreate() {
    if (_homePanel) _homePanel->ForceOpen();
    if (_createPanel) _createPanel->ForceClose();
    OpenHome();
}

void AppUIManager::BackToHomeFromProfile() {
    if (_homePanel) _homePanel->keepSeeAll = false;
    if (_profilePanel) _profilePanel->ForceClose();
    if (_homePanel) _homePanel->ForceOpen();
    OpenHome();
}

void AppUIManager::CreatedNewSequin() {
    engine::Log::Debugf("on_own_slime_create {}", DeviceId());
    if (_ingamePanel) _ingamePanel->OpenPanel(_createPanel, false);
    RModel* runtime = Runtime();
    // The model adds the new design first; then its _tempCreating is converted and opened for
    // play. Without a model or a design in _tempCreating, no game opens.
    if (runtime) runtime->AddCreatedSequin();
    if (runtime && runtime->_tempCreating) OpenGame(runtime->_tempCreating->ConvertTo());
    // The profile is remembered, so closing the new design leads there and not back to the create
    // screen.
    RememberScreen(_profilePanel, [this] { OpenProfile(); });
}

// The profile is tested first: it leads home, and home in turn asks whether to quit. With neither
// of them active the call does nothing.
void AppUIManager::SpecificBackButton() {
    if (_profilePanel && _profilePanel->gameObject().activeSelf()) {
        BackToHomeFromProfile();
        // A slide still running (settings coming in over the profile) would leave a second
        // screen on when it ends.
        SettleScreens(_homePanel);
    } else if (_homePanel && _homePanel->gameObject().activeSelf()) {
        // Opening the dialog does not quit; that is left to the listener added to the event it
        // returns.
        OpenDynamicPanel("Quit", "Are you sure you want to quit the game?", "OK", kDialogSize)
            .AddListener([this] { world().ApplicationQuit(); });
    }
}

// Closes the active screens other than the one given; with null it would close them all.
void AppUIManager::SettleScreens(const UICommenPanel* keep) {
    for (UICommenPanel* screen : Screens())
        if (screen != keep && screen->gameObject().activeSelf()) screen->ForceClose();
}

// ---- Opening and closing a design ---------------------------------------------------------

void AppUIManager::OpenGame(const SequinJson& design) {
    // Kept because CloseSequin later passes it to the fade that leads back. The design itself is
    // created right away, before the fade starts, while the screens change in the fade's callback.
    currentSequinJson = design;
    OpenWithoutAnimation(design);
    _screenFade.Start(design, [this](const SequinJson& d) { FadeInOutFromHomeToSequin(d); });
}

void AppUIManager::OpenWithoutAnimation(const SequinJson& design) {
    engine::Log::Debug(design.CutoutImage);
    if (_ingamePanel) _ingamePanel->SetFavoriteSkip(!design.deafult);
    if (SequinApp* root = app()) {
        // The order matters: the old design goes and edit mode ends before the new one is created.
        // Sent after CreateSequin, the destroy message would concern the new design.
        root->Notify(SequinNotifications::DestroyCurrentSequin, nullptr, {});
        root->Notify(SequinNotifications::EditModeSequin, nullptr, {false});
        root->Notify(SequinNotifications::CreateSequin, nullptr, {design});
    }
    // Only a design with deafult set announces its category and sets keepSeeAll; SetHomeHeader
    // clears that flag again. The other designs are just logged as the user's own.
    if (design.deafult) {
        if (app()) app()->Notify(SequinNotifications::ClickOnSpecificCategory, nullptr, {design.ID, design.featured});
        if (_homePanel) _homePanel->keepSeeAll = true;
        engine::Log::Debugf("on_slime_clicked: {} slime.ID {} Category: {}", DeviceId(), design.ID, design.category);
    } else {
        engine::Log::Debugf("on_slime_clicked_own: {} slime.ID {}", DeviceId(), design.ID);
    }
    _ratingPrompts.Arm();
    // Starts at zero for each design, so the recorded play and the advert check cover the last
    // design alone.
    _inGameTime = 0;
    engine::Log::Debugf("on_start_playing_with_slime: {} slime.ID {} Category: {}", DeviceId(), design.ID,
                        design.category);
}

void AppUIManager::SetInGameHeader(const SequinJson& design, bool defaultSequin, bool feature) {
    if (!_headerPanel) return;
    // ID and category are copied into the callback, because the design passed in may no longer
    // exist when the control is pressed.
    _headerPanel->SetInGamePanel("", [this, id = design.ID, category = design.category, defaultSequin, feature] {
        CloseSequin(id, category, defaultSequin, feature);
    });
}

// Called by the fade to change from the menus to the game. The extra button stays off until
// OpenGameIfUnlocked turns it on, and item access comes last, when the in-game screen and its
// header are in place.
void AppUIManager::FadeInOutFromHomeToSequin(const SequinJson& design) {
    if (_lowerPanel) _lowerPanel->Close();
    if (_homePanel) _homePanel->ForceClose();
    if (_profilePanel) _profilePanel->ForceClose();
    if (_ingamePanel) _ingamePanel->ForceOpen();
    SetInGameHeader(design, design.deafult, design.featured);
    if (_ingamePanel) _ingamePanel->SetExtraButton(false);
    ApplyItemAccess(design);
}

void AppUIManager::OpenGameIfUnlocked() {
    // Marks the start of play: from now on Update counts time and coins, and closing the design
    // records it.
    _inGame = true;
    if (_ingamePanel) _ingamePanel->SetExtraButton(true);
    // What follows happens once, at the first play; the flag is saved before the extra button
    // opens, so later plays stop here.
    if (Prefs().GetInt("FirstGameOpen", 0) != 0) return;
    Prefs().SetInt("FirstGameOpen", 1);
    Prefs().Save();
    if (_ingamePanel) _ingamePanel->OpenExtraButton();
}

// ---- Item access: play at once, buy with coins or earn with adverts -------------------------

void AppUIManager::ApplyItemAccess(const SequinJson& design) { _itemAccess.Apply(design); }
void AppUIManager::CheckBoughtSuccessful(const SequinJson& design) { _itemAccess.CheckBoughtSuccessful(design); }
void AppUIManager::RunAd() { _itemAccess.RunAd(); }
void AppUIManager::WatchedAd() { _itemAccess.WatchedAd(); }
std::optional<SequinJson> AppUIManager::SequinOfTheDay() { return _itemAccess.SequinOfTheDay(); }
void AppUIManager::OpenFreeSequin() { _itemAccess.OpenFreeSequin(); }

void AppUIManager::closePopUps() {
    if (_dynamicPopUp) _dynamicPopUp->Close();
}

// Plays nothing when there is no app or no audio manager.
void AppUIManager::PlaySound(const std::string& name) {
    if (SequinApp* root = app(); root && root->AudioManager) root->AudioManager->Shot(name);
}

void AppUIManager::CloseSequin(const std::string& identifier, const std::string& category, bool defaultSequin,
                               bool feature) {
    engine::Log::Debugf("on_stop_playing_with_sequin: {} slime.ID {} Category: {}", DeviceId(), identifier, category);
    _screenFade.Start(currentSequinJson, [this](const SequinJson& d) { FadeInOutFromSequinToHome(d); });
    if (app()) app()->Notify(SequinNotifications::DestroyCurrentSequin, nullptr, {});
    if (SequinApp* root = app(); root && root->AudioManager) root->AudioManager->StopLooped();
    // Has to run before _inGame is cleared, because RecordPlay counts nothing once it is false.
    RecordPlay(identifier, defaultSequin, feature);
    _inGame = false;
}

void AppUIManager::RecordPlay(const std::string& identifier, bool defaultSequin, bool feature) {
    // Leaving a locked design's dialog is not a play: nothing started, nothing is counted.
    if (!defaultSequin || !_inGame) return;
    // The time is rounded up to whole seconds: 12.3 is recorded as 13.
    if (RModel* runtime = Runtime()) runtime->AddTimeStats(identifier, static_cast<int>(std::ceil(_inGameTime)), feature);
    if (feature && app()) app()->PostFeaturedApp();
}

// Returns to the remembered screen: its panel is forced open, then the action sets header and bar.
// The design is not needed here; the parameter matches what the fade's callback passes on.
void AppUIManager::FadeInOutFromSequinToHome(const SequinJson&) {
    if (_lowerPanel) _lowerPanel->Open();
    if (_ingamePanel) _ingamePanel->ForceClose();
    if (_currentOpenPanel) _currentOpenPanel->ForceOpen();
    if (_lastOpenPanelAction) _lastOpenPanelAction();
}

// ---- Per frame: the landing page, then play --------------------------------------------------

void AppUIManager::Update() {
    // The flag means that the start has been handled, not that a landing page was shown. It is set
    // before the attempt, so a start without a suitable design is not tried again on the next
    // frame.
    if (!_landingPage) {
        _landingPage = true;
        if (_startDesign) OpenGame(*_startDesign);
        else OpenLandingPage();
    }
    if (_inGame) {
        _inGameTime += world().time().deltaTime;
        EarnCoins();
        _ratingPrompts.AfterPlayingTime();
        // Play also ends when the in-game screen has been switched off, so no further time or
        // coins are counted behind another screen.
        _inGame = _ingamePanel && _ingamePanel->gameObject().activeSelf();
    }
}

void AppUIManager::EarnCoins() {
    PriceManager* prices = PriceManager::instance;
    if (!prices) return;
    const engine::PointerState& pointer = world().input().pointer();
    // The step gets the frame time and whether the pointer went down or is held, and returns the
    // coins due for this frame. With 0 nothing is added, but the counters are still refreshed.
    const int earned = _coinTicks.Step(world().time().deltaTime, pointer.downThisFrame, pointer.held);
    if (earned > 0) prices->AddCoins(earned);
    SetCoinText(prices->coins());
}

void AppUIManager::OpenLandingPage() {
    RModel* runtime = Runtime();
    if (!runtime || !runtime->hasLandingPage) return;
    // The choice may come back empty; home then simply stays on.
    const std::optional<SequinJson> design = LandingDesign::Choose(Prefs(), *runtime);
    if (!design) return;
    if (_lowerPanel) _lowerPanel->Close();
    if (_ingamePanel) _ingamePanel->OpenPanel(_currentOpenPanel, false);
    if (_ingamePanel) _ingamePanel->ForceOpen();
    if (_homePanel) _homePanel->ForceClose();
    // The flags are fixed, not read from the design: closing it is recorded as a play, since
    // deafult counts as true, and never as a featured one.
    SetInGameHeader(*design, true, false);
    currentSequinJson = *design;
    OpenWithoutAnimation(*design);
    // Starts play directly, without ApplyItemAccess, so the landing design asks for neither coins
    // nor adverts.
    OpenGameIfUnlocked();
}

// ---- Rating prompts and the message dialog ------------------------------------------------

void AppUIManager::OpenRatingPanel() { _ratingPrompts.Open(); }
void AppUIManager::CanOpenRate(bool isInternet) { _ratingPrompts.CanOpen(isInternet); }
void AppUIManager::OpenRateUsAfterCreating() { _ratingPrompts.AfterCreating(); }
void AppUIManager::InvokeOpenRate() { _ratingPrompts.Invoke(); }

// Opens the message dialog and returns its click event, to which the caller adds what the button
// should do. The overloads differ only in what else they pass on to the same dialog.
DynamicPopUp::ClickEvent& AppUIManager::OpenDynamicPanel(const std::string& title, const std::string& info,
                                                         const std::string& buttonName, glm::vec2 size) {
    return _messageDialog.Open(title, info, buttonName, size);
}

// closeButton is passed by reference, so the dialog can hand its close control back to the caller.
DynamicPopUp::ClickEvent& AppUIManager::OpenDynamicPanel(const std::string& title, const std::string& info,
                                                         const std::string& buttonName, glm::vec2 size,
                                                         engine::GameObject*& closeButton) {
    return _messageDialog.Open(title, info, buttonName, size, closeButton);
}

// Here closeEvent is the reference to be filled, for callers that must also react when the dialog
// is closed, and extraText goes along with the other strings.
DynamicPopUp::ClickEvent& AppUIManager::OpenDynamicPanel(const std::string& title, const std::string& info,
                                                         const std::string& buttonName, glm::vec2 size,
                                                         DynamicPopUp::ClickEvent*& closeEvent,
                                                         const std::string& extraText) {
    return _messageDialog.Open(title, info, buttonName, size, closeEvent, extraText);
}
