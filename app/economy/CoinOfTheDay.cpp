/*
 * Runs the daily bonus from showing the dialog to closing it. OpenCoin clears the credited flag
 * and wires both buttons to GotCoins, which credits the coins, starts their flight and schedules
 * the closing. The flag makes later presses do nothing until OpenCoin is called again. Missing
 * scene parts are skipped, so the bonus can be credited even where nothing can be animated.
 */
#include "app/economy/CoinOfTheDay.h"

#include "app/core/SequinApp.h"
#include "app/economy/PriceManager.h"
#include "app/i18n/LocalizedText.h"
#include "app/ui/misc/CoinAnimation.h"
#include "app/ui/shell/AppUIManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"

#include <string>

void CoinOfTheDay::OpenCoin(int coin) {
    _credited = false;
    gameObject().SetActive(true);
    engine::GameObject* self = &gameObject();
    if (auto* text = engine::ObjectSearch::FindComponent<LocalizedText>(*self, "TextCoin")) {
        text->extraText = " " + std::to_string(coin) + " Coins!";
        text->LocalizeText();
    }
    if (auto* open = engine::ObjectSearch::FindComponent<engine::Button>(*self, "Open")) {
        // The dialog object is reused, so listeners of an earlier opening have to go: one left
        // from a 200 coin bonus could credit 200 and set the flag before the listener for today's
        // 500 runs.
        open->onClick.RemoveAllListeners();
        open->onClick.AddListener([this, coin, open] { GotCoins(coin, open); });
    }
    if (auto* close = engine::ObjectSearch::FindComponent<engine::Button>(*self, "Close")) {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { Close(); });
        // This button closes at once and credits too; GotCoins then calls Close a second time
        // after its delay.
        close->onClick.AddListener([this, coin, close] { GotCoins(coin, close); });
    }
}

void CoinOfTheDay::GotCoins(int coin, engine::Button* b) {
    // Both buttons stay live while the dialog shrinks; the bonus is the day's once.
    if (_credited) return;
    // Set before AddCoins, which calls its listeners directly: a listener that led back here would
    // otherwise credit the bonus again.
    _credited = true;
    if (PriceManager::instance) PriceManager::instance->AddCoins(coin);
    else engine::Log::Warning("CoinOfTheDay: no price manager; the bonus is not credited");
    if (b) FlyCoins(*b);
    StartRoutine(CloseAfter(kCloseDelay));
}

void CoinOfTheDay::FlyCoins(engine::Button& from) {
    AppUIManager* manager = app() ? app()->GetView<AppUIManager>() : nullptr;
    engine::Text* counter = manager && !manager->coinList.empty() ? manager->coinList.front() : nullptr;
    engine::Canvas* canvas = manager ? manager->GetCanvas() : nullptr;
    // Without a counter the coins would have nowhere to go.
    if (!counter || !canvas) {
        engine::Log::Warning("CoinOfTheDay: no coin counter to fly the coins to");
        return;
    }
    // Inches times dots per inch, so the scatter looks equally wide on every screen: at 160 dpi
    // each coin starts up to 48 units from the button along either axis.
    const float reach = kScatterInches * world().input().dpi();
    std::uniform_real_distribution<float> scatter(-reach, reach);
    const glm::vec3 start = from.transform().position();
    const glm::vec3 target = counter->transform().position();
    for (int i = 0; i < kFlyingCoins; ++i) {
        // The parent is the screen manager's canvas object rather than this dialog, which is
        // closing while the coins fly.
        engine::GameObject* coin = engine::Templates::Instantiate(world(), kCoinTemplate, &canvas->gameObject());
        if (!coin) return;
        // The template is made inactive, so that the flight starts from where the coin is put.
        coin->transform().SetPosition(start + glm::vec3(scatter(_random), scatter(_random), 0));
        coin->SetActive(true);
        CoinAnimation* flight = coin->GetComponent<CoinAnimation>();
        if (!flight) flight = &coin->AddComponent<CoinAnimation>();
        // The delays run from 0.05 for the first coin to 0.05 + 0.03 * 5 = 0.20 for the sixth, so
        // the coins leave one after another.
        flight->InitCoin(target, kFirstDelay + kDelayStep * static_cast<float>(i));
    }
}

engine::Routine CoinOfTheDay::CloseAfter(double seconds) {
    co_await engine::Wait::Seconds(seconds);
    Close();
}
