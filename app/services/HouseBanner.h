#pragma once
// A banner of the house adverts: filled with a design and shown on the banner strip as soon as
// it is loaded, unless hidden before.
#include "app/services/BannerView.h"
#include "app/services/HouseAdvertContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>

class HouseAdverts;

class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    HouseBanner(HouseAdverts& service, std::string unitId);
    ~HouseBanner() override;

    void LoadAd() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsShowing() const override;

    const std::string& unitId() const { return _unitId; }

private:
    void Display();

    engine::WeakRef<HouseAdverts> _service;
    std::string _unitId;
    std::optional<HouseAdvertContent> _content;
    engine::RoutineHandle _fill;
    bool _hidden = false;
    bool _destroyed = false;
};
