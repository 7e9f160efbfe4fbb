#pragma once
// The screen manager: finds the screens and dialogs of the interface at start-up, initialises
// them in a fixed order, wires the bottom bar, sets the header for each screen, fades to black
// around the play screen and remembers which screen to return to when play ends. It also asks
// the quit question on the back key and opens the general message dialog sized in inches.
//
// The play rules are reached through the same object: the coins earned by touching during play
// are its own; whether an opened design plays at once (ItemAccess), when the rating dialog asks
// for a rating (RatingPrompts), the fade (ScreenFade) and the message dialog (MessageDialog)
// are its collaborators, which work on its state.
#include "app/base/SequinView.h"
#include "app/records/SequinCategories.h"
#include "app/records/SequinJson.h"
#include "app/ui/shell/CoinTicks.h"
#include "app/ui/shell/DynamicPopUp.h"
#include "app/ui/shell/ItemAccess.h"
#include "app/ui/shell/MessageDialog.h"
#include "app/ui/shell/RatingPrompts.h"
#include "app/ui/shell/ScreenFade.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Image;
class PlayerPrefs;
class Text;
}  // namespace engine
class CoinOfTheDay;
class PriceManager;
class CreatePanel;
class HeaderPanel;
class HomePanel;
class InGamePanel;
class PopUpPanel;
class ProfilePanel;
class RatingPanel;
class RModel;
class SequinOfTheDayPanel;
class UICommenPanel;
class UILowerPanel;

class AppUIManager : public SequinView {
public:
    using Action = std::function<void()>;
    using DesignAction = std::function<void(const SequinJson&)>;

    static constexpr glm::vec2 kDialogSize{2, 1.25f};
    static constexpr glm::vec4 kSelectedTextColor{0.4f, 0.7f, 0.9f, 1};
    static constexpr glm::vec4 kDeselectedTextColor{0, 0, 0, 1};
    static constexpr float kFadeSeconds = 0.15f;
    static constexpr double kBlackSeconds = 0.05;
    static constexpr double kAfterActionSeconds = 0.01;

    engine::SpritePtr homeColor;
    glm::vec4 inCreateColor{1};
    std::vector<engine::Text*> coinList;

    engine::GameObject* _canvas = nullptr;
    engine::Button* _home = nullptr;
    engine::Button* _create = nullptr;
    engine::Button* _profile = nullptr;
    HeaderPanel* _headerPanel = nullptr;
    HomePanel* _homePanel = nullptr;
    CreatePanel* _createPanel = nullptr;
    ProfilePanel* _profilePanel = nullptr;
    UICommenPanel* _settingsPanel = nullptr;
    InGamePanel* _ingamePanel = nullptr;
    engine::GameObject* _loadingPanel = nullptr;
    UILowerPanel* _lowerPanel = nullptr;
    UICommenPanel* _currentOpenPanel = nullptr;
    Action _lastOpenPanelAction;
    RatingPanel* _ratingPanel = nullptr;
    DynamicPopUp* _dynamicPopUp = nullptr;
    SequinOfTheDayPanel* _sequinOfTheDay = nullptr;
    CoinOfTheDay* _bonusCoinsPanel = nullptr;
    float _inGameTime = 0;
    bool _inGame = false;
    bool _openedRate = false;
    bool _landingPage = false;
    int _rateState = 0;
    CoinTicks _coinTicks;
    engine::Image* _fadeImage = nullptr;
    SequinJson currentSequinJson;

    AppUIManager() : SequinView(engine::kUpdate) {}

    // Depth first, pre-order, the parent itself first: the first object named `name`.
    static engine::GameObject* GetTransform(engine::GameObject* parent, std::string_view name);

    using SequinView::Init;
    // The start-up of the interface, in its fixed order; home is shown and the loading screen
    // hidden once every screen has finished its own.
    engine::Routine Init() override;

    engine::Canvas* GetCanvas() const;
    bool inGame() const { return _inGame; }
    void ButtonsState(bool state);
    void SetCoinText(int coin);
    void refreshInGameTime() { _inGameTime = 0; }
    // The dialog on show: the one the pop-up register names, while it is active.
    PopUpPanel* GetOpenedPopUpPanel() const;
    // Opens `design` through OpenGame on the first frame after the start-up, instead of the
    // landing design.
    void OpenAtStart(const SequinJson& design) { _startDesign = design; }

    // Navigation.
    void OpenHome();
    void OpenCreate();
    void OpenProfile();
    void ProfileToCreate();
    void OpenSettings();
    void OpenSettingsFromProfile();
    void CloseSettings();
    void CloseSettingsToProfile();
    void BackToHomeFromInGame();
    void BackToHomeFromCreate();
    void BackToHomeFromProfile();
    void CreatedNewSequin();
    void OpenGame(const SequinJson& design);
    void CloseSequin(const std::string& identifier, const std::string& category, bool defaultSequin, bool feature);
    // The back key when nothing else took it: profile goes home, home asks whether to quit.
    void SpecificBackButton();

    void SetHomeHeader();
    void OpenWithoutAnimation(const SequinJson& design);
    void FadeInOutFromHomeToSequin(const SequinJson& design);
    void FadeInOutFromSequinToHome(const SequinJson& design);
    // Starts play of the opened design.
    void OpenGameIfUnlocked();
    // Plays the design at once, or asks for its price or for adverts first.
    void ApplyItemAccess(const SequinJson& design);
    void CheckBoughtSuccessful(const SequinJson& design);
    void RunAd();
    // A rewarded advert has paid out: the design being opened plays.
    void WatchedAd();
    void closePopUps();
    // Plays the item of the day, from wherever the user is; a design being played counts as left.
    void OpenFreeSequin();
    // The item of the day when the catalogue holds it; otherwise there is nothing to offer.
    std::optional<SequinJson> SequinOfTheDay();

    // The rating prompts: after the playing time of one design (when online), and once a few
    // seconds after the first design was created.
    void OpenRatingPanel();
    void CanOpenRate(bool isInternet);
    void OpenRateUsAfterCreating();
    void InvokeOpenRate();
    bool fading() const { return _screenFade.running(); }

    // The message dialog, its body `size` inches; returns the confirm button's click event.
    DynamicPopUp::ClickEvent& OpenDynamicPanel(const std::string& title, const std::string& info,
                                               const std::string& buttonName, glm::vec2 size);
    DynamicPopUp::ClickEvent& OpenDynamicPanel(const std::string& title, const std::string& info,
                                               const std::string& buttonName, glm::vec2 size,
                                               engine::GameObject*& closeButton);
    DynamicPopUp::ClickEvent& OpenDynamicPanel(const std::string& title, const std::string& info,
                                               const std::string& buttonName, glm::vec2 size,
                                               DynamicPopUp::ClickEvent*& closeEvent, const std::string& extraText);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The collaborators run the screen manager's parts on its state.
    friend class ItemAccess;
    friend class RatingPrompts;
    friend class ScreenFade;

    void FindParts();
    std::vector<SequinCategories> HomeCategories(SequinCategories& trending) const;
    float CanvasWidth() const;
    void WireShellButtons();
    void ResetButton(UICommenPanel* forHome, UICommenPanel* forCreate, UICommenPanel* forProfile);
    void ResetLowerButtonsUI(engine::Button* selected);
    void SetProfileHeader();
    void ShowCoinsHolder();
    void SetInGameHeader(const SequinJson& design, bool defaultSequin, bool feature);
    void StartCreatingFromBar();
    void RememberScreen(UICommenPanel* panel, Action action);
    // An interstitial when the design just left was played for at least the out timer.
    void InterstitialCheck();
    void OpenLandingPage();
    // The design of the day, then the bonus, each when due today (and asked only then).
    void OfferDailyRewards();
    void EarnCoins();
    // The playing time of a catalogue design that was played, as leaving it records.
    void RecordPlay(const std::string& identifier, bool defaultSequin, bool feature);
    void PlaySound(const std::string& name);
    // Force-closes every screen but `keep` that a transition left active.
    void SettleScreens(const UICommenPanel* keep);
    std::vector<UICommenPanel*> Screens() const;
    RModel* Runtime() const;
    engine::PlayerPrefs& Prefs() const;
    // The device's identifier for the debug traces; empty while they are off.
    std::string DeviceId() const;

    std::optional<SequinJson> _startDesign;
    bool _warnedNoCoinText = false;
    // The counters follow every change of the balance, not only the ones this manager makes.
    PriceManager* _coinsSource = nullptr;
    engine::ListenerId _coinsListener = 0;
    ScreenFade _screenFade{*this};
    ItemAccess _itemAccess{*this};
    RatingPrompts _ratingPrompts{*this};
    MessageDialog _messageDialog{*this};
};
