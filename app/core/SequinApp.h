#pragma once
// The single root of the app: holds the configuration of the build and the references to the
// model object, the view root, the controller and the audio player; finds views and models and
// carries notifications to the controller.
#include "app/core/NotifyData.h"
#include "app/core/SequinElement.h"

#include <string>
#include <typeinfo>
#include <unordered_map>

namespace engine { class GameObject; }
class SequinController;
class SequinModel;
class SequinView;
class AudioAssistant;
class BottomSize;
class MidSize;

class SequinApp : public SequinElement {
public:
    std::string storeSource;
    bool isDebug = false;
    bool showMediationTestSuites = false;
    float AdContainerSize = 0.3472222f;
    bool clearPreferences = true;
    bool _updateInitCategory = false;
    std::string path = "assets/SequinApi_ALL_Sample.json";
    SequinView* view = nullptr;
    SequinModel* model = nullptr;
    SequinController* controller = nullptr;
    AudioAssistant* AudioManager = nullptr;
    bool _tryInitDevice = false;
    bool _checkedProfile = false;
    BottomSize* _offsetSize = nullptr;
    MidSize* _gameCanvas = nullptr;
    int remoteSettingsInterstitialInOffset = 0;
    int remoteSettingsInterstitialOutTimer = 0;
    bool remoteSettingsHasAdsOnRefreshSlime = false;

    SequinApp();
    ~SequinApp() override;

    // The root of the running scene, or nullptr before one exists.
    static SequinApp* Instance();

    template <class T>
    T* GetModel() const;
    template <class T>
    T* GetView();

    void Notify(const std::string& p_event_path, engine::GameObject* p_target, const NotifyData& p_data);

private:
    SequinView* FindView(const std::type_info& type, bool (*matches)(SequinView*));

    // Views already looked up, by type name; a miss is remembered as nullptr.
    std::unordered_map<std::string, SequinView*> _viewContainer;
};

#include "app/core/SequinModel.h"
#include "app/core/SequinView.h"

template <class T>
T* SequinApp::GetModel() const {
    return model ? model->gameObject().GetComponent<T>() : nullptr;
}

template <class T>
T* SequinApp::GetView() {
    SequinView* v = FindView(typeid(T), [](SequinView* c) { return dynamic_cast<T*>(c) != nullptr; });
    return static_cast<T*>(v);
}
