#pragma once
// The consent scene's component: the user accepts once ("userAgreedGDPR"), and every later
// start passes straight on to the main scene. The terms page opens in the browser.
#include "engine/core/Component.h"

#include <functional>
#include <string>

class GDPRCompliance : public engine::Component {
public:
    using LinkOpener = std::function<void(const std::string& url)>;
    static constexpr const char* kMainScene = "SequinScene";

    GDPRCompliance(std::string termsUrl, LinkOpener openLink)
        : termsUrl_(std::move(termsUrl)), openLink_(std::move(openLink)) {}

    void acceptClicked();
    void termsAndServiceClicked();

protected:
    void Awake() override;

private:
    std::string termsUrl_;
    LinkOpener openLink_;
};
