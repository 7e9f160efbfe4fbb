#pragma once
// The keeper of the player's economy: the coin balance, one cost record per priced or locked
// item and the days of the daily rewards. The whole profile is stored on the device encrypted
// under "PlayerProfile".
#include "app/base/SequinElement.h"
#include "app/economy/CostRecordIndex.h"
#include "app/records/Color.h"
#include "app/records/Profile.h"
#include "engine/core/Event.h"

#include <ctime>
#include <string>

namespace engine {
class PlayerPrefs;
class Settings;
}  // namespace engine

enum class ElementState { Unlocked, CostLocked, ActionLocked };

class PriceManager : public SequinElement {
public:
    // What the deployed app configures: the starting profile, the item of the day and the two
    // daily switches; the profile key is replaceable for tests. The profile is stored in the
    // world's preferences and the days are counted on the world's local clock.
    struct Config {
        Profile startingProfile;
        std::string sequinOfTheDay;
        bool hasSequinOfTheDay = false;
        bool hasBonusCoins = false;
        int bonusCoins = 500;
        std::string profileKey;  // empty: the built-in default

        // The "economy" section of the configuration; what is missing keeps the defaults.
        static Config FromSettings(const engine::Settings& settings);
    };

    static PriceManager* instance;

    Profile playerProfile;
    std::string sequinOfTheDay;
    bool hasSequinOfTheDay = false;
    Color freeHighlightSequin = Color::Green();
    bool hasBonusCoins = false;
    int bonusCoins = 500;
    engine::Event<int> OnCoinsChanged;
    engine::Event<> OnBoughtElement;

    PriceManager();
    explicit PriceManager(Config config);
    ~PriceManager() override;

    int coins() const { return playerProfile.coins; }
    void SetCoins(int value) { playerProfile.coins = value; }
    const std::vector<CostElement>& elements() const { return playerProfile.elements; }
    void SetElements(std::vector<CostElement> value) { playerProfile.elements = std::move(value); }

    void SetProfile();
    void SaveProfile();
    // The stored record, or a fresh default one (reset on every miss, never stored).
    CostElement& GetCostElement(const std::string& id);
    std::string GetSequinOfTheDay();
    ElementState GetElementState(const std::string& id, CostElement*& element);
    ElementState GetElementState(const std::string& id);
    void AddCoins(int addedCoins);
    bool BoughtElementByCost(const std::string& id);
    bool UnlockCoinElement(const std::string& id);
    bool AddCustomAction(const std::string& id);
    bool HasBonusCoin();
    bool CanOpenFreeItemOfTheDay();

    // A local date in the device's short form (month/day/year, no leading zeros).
    static std::string LocalShortDate(const std::tm& local);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::PlayerPrefs& Prefs() const;
    void LoadStoredProfile();
    bool Unlock(const std::string& id, bool payWithCoins);
    bool DailyTest(bool enabled, std::string& lastDay);
    std::string ProfileKey() const;

    Config config_;
    CostElement missing_;
    CostRecordIndex index_;
};
