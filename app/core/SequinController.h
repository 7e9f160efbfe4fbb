#pragma once
// The one controller: receives every notification of the bus and owns the sequin surface. It
// builds a playable surface from a design or the editing surface of the create wizard, keeps
// at most one of them (`CurrentSequin` of the asset registry), and changes the shared
// materials and the background plane that every surface shows. When the screen changes size
// it fits the surface assets to the new view and builds the same surface again: strokes are
// lost, the design (or the editing surface's current choices) stays.
#include "app/base/LanguageChangedEvent.h"
#include "app/base/NotifyData.h"
#include "app/base/SequinElement.h"
#include "app/records/Color.h"
#include "app/records/SequinJson.h"
#include "engine/core/Event.h"

#include "engine/render/PictureLoader.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Material;
class Prefab;
class Texture;
}  // namespace engine
class RModel;
class WModel;

class SequinController : public SequinElement {
public:
    // Raised after "App.Language" has loaded the new table (the event lives with the bases).
    inline static engine::Event<>& OnLanguageChanged = LanguageChangedEvent::OnLanguageChanged;
    Color color;  // the last colour of a "Front.Color" or "Back.Color"
    glm::vec3 StartVect{1.0f, 1.0f, -1.0f};

    SequinController();

    // 0, 1 or 2, uniformly, on every read.
    int RandomTwo() const;

    // Matches the name against the notification vocabulary; names without a branch do nothing,
    // and a branch whose data is missing or of the wrong type stops without effect.
    virtual void OnNotification(const std::string& p_event_path, engine::GameObject* p_target,
                                const NotifyData& p_data);
    // Whether the dispatch has a branch for the name (also one that by design does nothing yet).
    static bool Handles(const std::string& p_event_path);

    // Without a design: the default full-screen surface.
    void CreateSequin(const SequinJson* Parameters);
    void CreateTempSequin();
    void DestroyCurrentSequin();
    void ShowHideBackground(bool Show);
    // The scale factor of masked surfaces: 1 for the default camera. Measured from the point
    // of the sequin plane under the camera, where the surface lies.
    float CalculateFrustum() const;
    // "" (or a mask the registry lacks) is the full-screen shape.
    void TempMaskIt(const std::string& MaskImage);

    // Asks the gallery picker for a picture for the front (or back) face of every sequin.
    void PickImage(int maxSize, bool front);
    // Puts the picture file, scaled to at most maxSize on its longer side, untinted on the face
    // of every sequin; while a design is being created it is also kept and recorded in it.
    // Returns why it could not be used (the faces stay as they were), or nothing.
    std::optional<engine::PictureLoader::Failure> PutPictureOnFace(bool front, const std::string& path, int maxSize);
    static constexpr int kGalleryMaxSize = 1024;
    static constexpr const char* kPickTitle = "Select a picture";

    // The two faces of every sequin, in the order of the shared materials.
    enum class Face : std::size_t { Front = 0, Back = 1 };

    // Appearance setters for controls bound in a scene; no code of the app calls them.
    void SetBackTexture(const std::string& TextureName);
    void SetFrontColor(const Color& Col) { SetFaceColor(Face::Front, Col); }
    void SetBackColor(const Color& Col) { SetFaceColor(Face::Back, Col); }
    void SetFrontImage(const std::string& TextureName) { SetFaceImage(Face::Front, TextureName); }
    void SetBackImage(const std::string& TextureName) { SetFaceImage(Face::Back, TextureName); }

protected:
    void Start() override;
    void Update() override;

private:
    enum class Shown { None, Playable, Editing };
    using Branch = void (SequinController::*)(const NotifyData&);
    struct Route {
        const char* name;
        Branch branch;
    };
    static const Route kRoutes[];

    void OnCreateSequin(const NotifyData& data);
    void OnCreateTempSequin(const NotifyData& data);
    void OnDestroySequin(const NotifyData& data);
    void OnShowBackground(const NotifyData& data);
    template <Face face>
    void OnColor(const NotifyData& data);
    template <Face face>
    void OnImage(const NotifyData& data);
    void OnTempBackground(const NotifyData& data);
    void OnCutout(const NotifyData& data);
    void OnReset(const NotifyData& data);
    void OnChangeLanguage(const NotifyData& data);
    void OnPickFromGalleryFront(const NotifyData& data);
    void OnPickFromGalleryBack(const NotifyData& data);
    void OnTakeShot(const NotifyData& data);
    void OnColorPickerFront(const NotifyData& data);
    void OnColorPickerBack(const NotifyData& data);
    // Opens the picker overlay of the create wizard's colour step named `step`.
    void OpenColorPicker(const char* step);

    WModel* Registry() const;
    RModel* Runtime() const;
    // Builds a surface from the template, makes it current and gives its fingers effectors.
    engine::GameObject* NewSurface(WModel& registry, const engine::Prefab& surfaceTemplate);
    void ApplyFaces(WModel& registry, const SequinJson& design);
    void ApplyBackground(WModel& registry, const std::string& name);
    void ScaleForMask(engine::GameObject& surface) const;
    void ApplyTempMask(engine::GameObject& surface, std::shared_ptr<engine::Texture> mask);
    void RebuildForScreen(WModel& registry);
    engine::Material* FaceMaterial(Face face) const;
    // The face's colour without its picture; its picture (a sequin image), untinted.
    void SetFaceColor(Face face, const Color& Col);
    void SetFaceImage(Face face, const std::string& TextureName);
    engine::Material* BackgroundMaterial() const;
    std::shared_ptr<engine::Texture> FacePicture(WModel& registry, const std::string& name) const;
    void RecordGalleryPicture(Face face, const engine::Texture& picture);
    void ForgetGalleryPicture(RModel& runtime, Face face);

    // What the current surface was built as, to build it again for another screen.
    Shown _shown = Shown::None;
    std::optional<SequinJson> _playedDesign;
    glm::ivec2 _fittedScreen{0};
};
