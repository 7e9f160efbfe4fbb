#pragma once
// The main scene, "SequinScene", built in code: the camera, the root with its model, view root
// (the interface under it, ShellCanvas), controller and sound player, and the economy keeper.
// Each part of the system adds its own objects to it through the references returned here. The
// scene values come from the world's settings.
#include <functional>
#include <string>

namespace engine {
class Camera;
class World;
}  // namespace engine
class AppUIManager;
class AudioAssistant;
class HouseAdverts;
class LocalizationManager;
class PriceManager;
class RModel;
class SequinApp;
class SequinController;
class WModel;

struct SequinScene {
    SequinApp* app = nullptr;
    RModel* rmodel = nullptr;
    WModel* wmodel = nullptr;
    SequinController* controller = nullptr;
    LocalizationManager* localization = nullptr;
    PriceManager* prices = nullptr;
    AudioAssistant* audio = nullptr;
    engine::Camera* camera = nullptr;
    AppUIManager* ui = nullptr;
    HouseAdverts* adverts = nullptr;

    // How a link (the terms page) is opened; none: links are only logged.
    using LinkOpener = std::function<void(const std::string& url)>;
    static SequinScene Build(engine::World& world, LinkOpener openLink = nullptr);
};
