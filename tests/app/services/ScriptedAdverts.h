#pragma once
// An advertising service for tests whose loads fail a set number of times in a row before they
// fill, recording the game time of every load asked for, per kind of advert.
#include "app/services/AdvertService.h"
#include "app/services/BannerView.h"
#include "app/services/InterstitialAd.h"
#include "app/services/RewardedVideoAd.h"
#include "engine/core/World.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace advert_test {

class ScriptedAdverts : public AdvertService {
public:
    explicit ScriptedAdverts(const engine::World& world) : world_(world) {}

    // Loads of the kind ("banner", "interstitial", "rewarded") that fail before one fills.
    std::map<std::string, int> failuresLeft;
    // Times of the loads asked for, per kind, in real seconds since the world started.
    std::map<std::string, std::vector<double>> loads;

    void Initialize(const std::string&) override {}
    void InitializePartner(const std::string&, const std::string&) override {}
    void OpenMediationTestSuite(const std::string&) override {}
    std::shared_ptr<BannerView> CreateBanner(const std::string&) override { return std::make_shared<Banner>(*this); }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
        return std::make_shared<Interstitial>(*this);
    }
    RewardedVideoAd& RewardedVideo() override { return video_; }

private:
    // True when this load of `kind` fills.
    bool Load(const std::string& kind) {
        loads[kind].push_back(world_.time().realtimeSinceStartup);
        int& left = failuresLeft[kind];
        if (left == 0) return true;
        --left;
        return false;
    }

    struct Interstitial : InterstitialAd {
        explicit Interstitial(ScriptedAdverts& s) : service(s) {}
        void LoadAd() override {
            loaded = service.Load("interstitial");
            (loaded ? OnAdLoaded : OnAdFailedToLoad).Invoke();
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override {}
        void Destroy() override { loaded = false; }
        ScriptedAdverts& service;
        bool loaded = false;
    };
    struct Video : RewardedVideoAd {
        explicit Video(ScriptedAdverts& s) : service(s) {}
        void LoadAd(const std::string&) override {
            loaded = service.Load("rewarded");
            (loaded ? OnAdLoaded : OnAdFailedToLoad).Invoke();
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override {}
        ScriptedAdverts& service;
        bool loaded = false;
    };
    struct Banner : BannerView {
        explicit Banner(ScriptedAdverts& s) : service(s) {}
        void LoadAd() override { (service.Load("banner") ? OnAdLoaded : OnAdFailedToLoad).Invoke(); }
        void Show() override {}
        void Hide() override {}
        void Destroy() override {}
        bool IsShowing() const override { return false; }
        ScriptedAdverts& service;
    };

    const engine::World& world_;
    Video video_{*this};
};

}  // namespace advert_test
