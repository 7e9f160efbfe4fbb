/*
 * Keeps the player's profile in memory and mirrors it, as encrypted JSON, to the preferences.
 * Awake claims the single instance and loads the stored profile over the configured starting one.
 * Purchases, action counts and daily rewards then change the profile and write it back through
 * SetProfile or SaveProfile. Record lookups go through the index into the profile's own list, and
 * a miss in GetCostElement lands on a shared scratch record that is not saved.
 */
#include "app/economy/PriceManager.h"

#include "app/records/JsonForm.h"
#include "app/records/TamblinAES.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

namespace {
constexpr const char* kProfileKeyName = "PlayerProfile";

// The cipher's filler bytes are ASCII control characters; multi-byte UTF-8 is left intact.
std::string WithoutControlCharacters(std::string text) {
    // The cast matters where char is signed: bytes of multi-byte UTF-8 would be negative there,
    // fall below 0x20 and be erased. JSON strings hold control characters escaped, so valid text
    // loses at most its layout.
    std::erase_if(text, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    return text;
}
}  // namespace

PriceManager* PriceManager::instance = nullptr;

PriceManager::Config PriceManager::Config::FromSettings(const engine::Settings& settings) {
    Config c;
    // Anything but a JSON object is ignored and leaves the default profile.
    if (auto profile = settings.GetJson("economy.startingProfile"); profile && profile->is_object())
        from_json(*profile, c.startingProfile);
    c.sequinOfTheDay = settings.GetString("economy.sequinOfTheDay");
    c.hasSequinOfTheDay = settings.GetBool("economy.hasSequinOfTheDay");
    c.hasBonusCoins = settings.GetBool("economy.hasBonusCoins");
    c.bonusCoins = settings.GetInt("economy.bonusCoins", 500);
    c.profileKey = settings.GetString("keys.profile");
    return c;
}

PriceManager::PriceManager() : PriceManager(Config{}) {}

// The members are initialised in the order of their declaration, and config_ comes after the
// fields copied from `config`. Declaring it ahead of them would make them copy from a moved-from
// object.
PriceManager::PriceManager(Config config)
    : playerProfile(config.startingProfile),
      sequinOfTheDay(config.sequinOfTheDay),
      hasSequinOfTheDay(config.hasSequinOfTheDay),
      hasBonusCoins(config.hasBonusCoins),
      bonusCoins(config.bonusCoins),
      config_(std::move(config)) {}

// Clears the pointer only if it is this object's, as OnDestroy does, so that a rejected duplicate
// does not unregister the manager in use.
PriceManager::~PriceManager() {
    if (instance == this) instance = nullptr;
}

// The first manager to wake wins. A later one asks for its own destruction and returns before it
// loads a profile.
void PriceManager::Awake() {
    if (instance && instance != this) {
        world().Destroy(*this);
        return;
    }
    instance = this;
    LoadStoredProfile();
}

void PriceManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::PlayerPrefs& PriceManager::Prefs() const { return world().services().prefs(); }

// Reading and writing both take the key from here, so they cannot disagree on it.
std::string PriceManager::ProfileKey() const {
    return config_.profileKey.empty() ? std::string(TamblinAES::DefaultProfileKey()) : config_.profileKey;
}

// The profile is replaced only in the last step, once decrypting and parsing have both succeeded;
// every earlier return keeps the starting profile whole.
void PriceManager::LoadStoredProfile() {
    const std::string stored = Prefs().GetString(kProfileKeyName, "");
    if (stored.empty()) return;
    const auto plain = TamblinAES::AesDecrypt(stored, ProfileKey());
    if (!plain) {
        engine::Log::Warning("The stored player profile does not decrypt; the starting profile is used");
        return;
    }
    auto profile = JsonForm::Read<Profile>(WithoutControlCharacters(*plain));
    if (!profile) {
        engine::Log::Warning("The stored player profile does not parse; the starting profile is used");
        return;
    }
    playerProfile = std::move(*profile);
}

// Hands the profile to the preferences without calling their Save, which SaveProfile adds. If
// encryption fails, the value stored before stays.
void PriceManager::SetProfile() {
    if (auto sealed = TamblinAES::AesEncrypt(JsonForm::Write(playerProfile), ProfileKey()))
        Prefs().SetString(kProfileKeyName, *sealed);
}

void PriceManager::SaveProfile() {
    SetProfile();
    Prefs().Save();
}

// The reference points into the profile's list or at missing_. It must not be kept across a change
// of the list, and a later miss overwrites missing_. Unlock recognises a miss by the empty
// identifier.
CostElement& PriceManager::GetCostElement(const std::string& id) {
    if (CostElement* found = index_.Find(playerProfile.elements, id)) return *found;
    engine::Log::Warning("The element of id = " + id + " was not found!");
    missing_ = CostElement{};
    return missing_;
}

std::string PriceManager::GetSequinOfTheDay() {
    return hasSequinOfTheDay ? GetCostElement(sequinOfTheDay).identifier : std::string();
}

// The order decides: the item of the day is open whatever it costs, then an unpaid price counts
// before missing actions. With cost 200 and 1 of 3 actions an item that is not unlocked is
// CostLocked; with cost 0 it is ActionLocked.
ElementState PriceManager::GetElementState(const std::string& id, CostElement*& element) {
    // Fetched before `element` is set, because a miss in here resets missing_, to which `element`
    // may point. The result is a copy and survives the next lookup.
    const std::string ofTheDay = GetSequinOfTheDay();
    element = &GetCostElement(id);
    if (id == ofTheDay) return ElementState::Unlocked;
    if (element->cost != 0 && !element->unlocked) return ElementState::CostLocked;
    if (element->currentAction < element->customAction) return ElementState::ActionLocked;
    return ElementState::Unlocked;
}

ElementState PriceManager::GetElementState(const std::string& id) {
    CostElement* ignored = nullptr;
    return GetElementState(id, ignored);
}

// Listeners get the new balance, not the amount added, and run before the profile is written.
void PriceManager::AddCoins(int addedCoins) {
    playerProfile.coins += addedCoins;
    OnCoinsChanged.Invoke(playerProfile.coins);
    SetProfile();
}

// Every refusal comes before the first change, so a false result leaves the balance and the record
// as they were.
bool PriceManager::Unlock(const std::string& id, bool payWithCoins) {
    CostElement& element = GetCostElement(id);
    if (element.identifier.empty()) {
        engine::Log::Warning("Cannot buy since the element was not found");
        return false;
    }
    if (element.unlocked) {
        engine::Log::Warning("The element " + id + " is unlocked.");
        return false;
    }
    if (payWithCoins) {
        // A balance equal to the price is enough: 200 coins buy an item costing 200 and leave 0.
        if (playerProfile.coins < element.cost) return false;
        playerProfile.coins -= element.cost;
    }
    element.bought = true;
    element.unlocked = true;
    // Copied: a callback may subscribe or unsubscribe while the list runs.
    const auto callbacks = element.OnUnlocked;
    // The record and the balance are already updated when the callbacks run, and saving comes
    // last, so what callbacks change in the profile is stored as well.
    for (const auto& cb : callbacks) cb(true);
    OnBoughtElement.Invoke();
    OnCoinsChanged.Invoke(playerProfile.coins);
    SaveProfile();
    return true;
}

bool PriceManager::BoughtElementByCost(const std::string& id) { return Unlock(id, true); }
bool PriceManager::UnlockCoinElement(const std::string& id) { return Unlock(id, false); }

bool PriceManager::AddCustomAction(const std::string& id) {
    // A missing record is counted on the temporary one, without a warning.
    CostElement* found = index_.Find(playerProfile.elements, id);
    // Reset on each miss, so that counts for one unknown identifier do not carry over to the next.
    if (!found) missing_ = CostElement{};
    CostElement& element = found ? *found : missing_;
    element.currentAction += 1;
    // The count is not capped, so the result stays true after the goal: with customAction 3, the
    // third call returns true and so does the fourth.
    const bool reached = element.currentAction >= element.customAction;
    // Reaching the count unlocks; an action never takes back a purchase already made.
    element.unlocked = element.unlocked || reached;
    const auto callbacks = element.OnCustomAction;
    for (const auto& cb : callbacks) cb(element.currentAction, element.customAction);
    SaveProfile();
    return reached;
}

// tm_mon counts from 0 and tm_year from 1900, hence the additions. DailyTest compares this text
// with the stored one, so a change of format would make a day already used look new.
std::string PriceManager::LocalShortDate(const std::tm& local) {
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900);
}

// Asking uses up the day: a true result is recorded and saved at once, and the next call on the
// same day returns false. `lastDay` has to be a field of playerProfile, or SaveProfile would not
// store it.
bool PriceManager::DailyTest(bool enabled, std::string& lastDay) {
    if (!enabled) return false;
    const std::string today = LocalShortDate(world().services().clock().Now());
    if (lastDay == today) return false;
    lastDay = today;
    SaveProfile();
    return true;
}

// Each reward passes its own day field, so taking one leaves the other open.
bool PriceManager::HasBonusCoin() { return DailyTest(hasBonusCoins, playerProfile.lastDayOpenedCoins); }
bool PriceManager::CanOpenFreeItemOfTheDay() {
    return DailyTest(hasSequinOfTheDay, playerProfile.lastDayOpenedSequin);
}
