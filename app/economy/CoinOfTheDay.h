#pragma once
// The daily bonus dialog. "Open" and "Close" both credit the bonus, once for each bonus however
// often they are pressed, and send six coins from the pressed button to the first coin counter
// of the screen manager before the dialog closes.
#include "app/ui/shell/PopUpPanel.h"

#include <random>

namespace engine {
class Button;
}

class CoinOfTheDay : public PopUpPanel {
public:
    static constexpr const char* kCoinTemplate = "UI/Coin";
    static constexpr int kFlyingCoins = 6;
    static constexpr float kScatterInches = 0.3f;
    static constexpr float kFirstDelay = 0.05f;
    static constexpr float kDelayStep = 0.03f;
    static constexpr double kCloseDelay = 0.15;

    // Shows the dialog with `coin` coins, to be credited by either button.
    void OpenCoin(int coin);
    // Credits `coin` unless this bonus was credited already, sends the coins flying from `b`
    // and closes the dialog shortly after.
    void GotCoins(int coin, engine::Button* b);
    bool credited() const { return _credited; }

private:
    void FlyCoins(engine::Button& from);
    engine::Routine CloseAfter(double seconds);

    bool _credited = false;
    std::minstd_rand _random{std::random_device{}()};
};
