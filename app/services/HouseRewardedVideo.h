#pragma once
// The rewarded video of the house adverts: filled with a design, shown on the house page with
// its running time; it pays out when it has run to the end and closes when the user closes it.
#include "app/services/HouseAdvertContent.h"
#include "app/services/RewardedVideoAd.h"
#include "engine/core/Routine.h"

#include <optional>
#include <string>

class HouseAdverts;

class HouseRewardedVideo : public RewardedVideoAd {
public:
    explicit HouseRewardedVideo(HouseAdverts& service) : _service(service) {}
    ~HouseRewardedVideo() override;

    void LoadAd(const std::string& unitId) override;
    bool IsLoaded() const override { return _state == State::Loaded; }
    void Show() override;

    const std::string& unitId() const { return _unitId; }

private:
    enum class State { Empty, Loading, Loaded, Showing };

    HouseAdverts& _service;
    std::string _unitId;
    State _state = State::Empty;
    std::optional<HouseAdvertContent> _content;
    engine::RoutineHandle _fill;
};
