#pragma once
// An interstitial of the house adverts: filled with a design, shown on the house page, closed
// by the user once its countdown is over.
#include "app/services/HouseAdvertContent.h"
#include "app/services/InterstitialAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>

class HouseAdverts;

class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    HouseInterstitial(HouseAdverts& service, std::string unitId);
    ~HouseInterstitial() override;

    void LoadAd() override;
    bool IsLoaded() const override { return _state == State::Loaded; }
    void Show() override;
    void Destroy() override;

    const std::string& unitId() const { return _unitId; }

private:
    enum class State { Empty, Loading, Loaded, Showing, Destroyed };

    // The adverts may outlive the scene object of their service.
    engine::WeakRef<HouseAdverts> _service;
    std::string _unitId;
    State _state = State::Empty;
    std::optional<HouseAdvertContent> _content;
    engine::RoutineHandle _fill;
};
