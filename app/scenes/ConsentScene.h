#pragma once
// The consent scene, the first at every start: "AcceptButton" and "TermsButton" on a notice
// page, driven by GDPRCompliance. The terms page is "links.termsOfService".
#include "app/scenes/SequinScene.h"

class GDPRCompliance;

class ConsentScene {
public:
    static constexpr const char* kName = "GDPRScene";
    static GDPRCompliance& Build(engine::World& world, SequinScene::LinkOpener openLink);
};
