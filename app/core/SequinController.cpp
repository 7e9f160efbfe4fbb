/*
 * Receives notifications by name, looks each up in a route table and changes the sequin surface on
 * screen. There are two kinds of surface, a playable one built from a design and an editing one
 * whose faces, background and cut-out the user changes; _shown tells which is up. The surface, the
 * two face materials and the background plane belong to the asset registry and are shared, so a
 * change to them shows at once. Choices made while editing are also recorded in the runtime model.
 * When the screen size changes, the surface is built again with the same look.
 */
#include "app/core/SequinController.h"

#include "app/base/SequinNotifications.h"
#include "app/core/SequinApp.h"
#include "app/i18n/LocalizationManager.h"
#include "app/model/RModel.h"
#include "app/model/WModel.h"
#include "app/records/JsonForm.h"
#include "app/records/SequinJsonOwnResponse.h"
#include "app/surface/ColorizeGrid.h"
#include "app/surface/DestroyUnwanted.h"
#include "app/surface/HideUnwanted.h"
#include "app/surface/SequinSurfaceTemplate.h"
#include "app/surface/SurfaceAssets.h"
#include "app/surface/GalleryPicker.h"
#include "app/surface/GalleryPictures.h"
#include "app/surface/TakeRevizShot.h"
#include "app/surface/TempMaskSequin.h"
#include "app/ui/create/ColorSelectionPanel.h"
#include "app/ui/create/CreatePanel.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <optional>
#include <random>

namespace {

// The left-plane distance of the default camera from the point under it.
constexpr float kDefaultLeftPlaneDistance = 4.015429f;
constexpr glm::vec4 kWhite{1.0f};
constexpr const char* kEditingBackground = "0Black";

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Clears the picture as well as setting the colour, since the material is shared and may still
// hold the picture of an earlier design.
void ShowColor(engine::Material& material, const Color& c) {
    material.color = ToVec4(c);
    material.SetMainTexture(nullptr);
}

// White keeps an earlier colour from tinting the picture. A null picture is allowed and leaves the
// face plain white.
void ShowPicture(engine::Material& material, std::shared_ptr<engine::Texture> picture) {
    material.color = kWhite;
    material.SetMainTexture(std::move(picture));
}

// The colour written by the JSON serializer; none for any text that is not such an object.
std::optional<Color> ParseColor(const std::string& text) { return JsonForm::Read<Color>(text); }

// The generator is seeded once, at first use, and then shared, so successive draws continue one
// sequence.
std::mt19937& RandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Data of a notification whose datum has the wrong type or is missing: the sender's fault.
void WarnBadDatum(const char* name) {
    engine::Log::Warningf("SequinController: \"{}\" without its datum or with one of another type", name);
}

}  // namespace

SequinController::SequinController() : SequinElement(engine::kUpdate) {}

// ---- Dispatch ----

// Names that are ignored ("Croissant", "Display.Put", "AddFavorite", "ResetMat",
// "Temp.Set.Color", "Temp.Set.Shape", the sprinkle names, "Stats.Category.Click") have no route.
const SequinController::Route SequinController::kRoutes[] = {
    {SequinNotifications::CreateSequin, &SequinController::OnCreateSequin},
    {SequinNotifications::CreateTempSequin, &SequinController::OnCreateTempSequin},
    {SequinNotifications::DestroyCurrentSequin, &SequinController::OnDestroySequin},
    {SequinNotifications::ShowBackGround, &SequinController::OnShowBackground},
    {SequinNotifications::SetTempFrontColor, &SequinController::OnColor<SequinController::Face::Front>},
    {SequinNotifications::SetTempBackColor, &SequinController::OnColor<SequinController::Face::Back>},
    {SequinNotifications::SetTempFrontImage, &SequinController::OnImage<SequinController::Face::Front>},
    {SequinNotifications::SetTempBackImage, &SequinController::OnImage<SequinController::Face::Back>},
    {SequinNotifications::SetTempBackground, &SequinController::OnTempBackground},
    {SequinNotifications::SetTempCutout, &SequinController::OnCutout},
    {SequinNotifications::ResetSequin, &SequinController::OnReset},
    {SequinNotifications::ChangeLanguage, &SequinController::OnChangeLanguage},
    {SequinNotifications::PickfromGalleryFront, &SequinController::OnPickFromGalleryFront},
    {SequinNotifications::PickfromGalleryBack, &SequinController::OnPickFromGalleryBack},
    {SequinNotifications::TakeShot, &SequinController::OnTakeShot},
    {SequinNotifications::SetTempColorFrontMulti, &SequinController::OnColorPickerFront},
    {SequinNotifications::SetTempColorBackMulti, &SequinController::OnColorPickerBack},
};

// Compares with the same table that OnNotification uses, so the two agree: a name without a route
// gives false here and does nothing there.
bool SequinController::Handles(const std::string& p_event_path) {
    for (const Route& route : kRoutes)
        if (p_event_path == route.name) return true;
    return false;
}

void SequinController::OnNotification(const std::string& p_event_path, engine::GameObject* /*p_target*/,
                                      const NotifyData& p_data) {
    // The first route with the name takes the notification and the search stops, so a name entered
    // twice would only reach its first handler. An unknown name is ignored without a trace.
    for (const Route& route : kRoutes) {
        if (p_event_path == route.name) {
            (this->*route.branch)(p_data);
            return;
        }
    }
}

// No data at all is a valid request for the default surface, while data of another type only gives
// a warning and leaves the current surface alone. The pointers refer into the notification's data,
// so CreateSequin copies the design it has to remember.
void SequinController::OnCreateSequin(const NotifyData& data) {
    if (data.empty()) return CreateSequin(nullptr);
    // Own designs arrive as their stored form, which is a design too.
    if (const auto* design = NotifyArg<SequinJson>(data, 0)) return CreateSequin(design);
    if (const auto* own = NotifyArg<SequinJsonOwnResponse>(data, 0)) return CreateSequin(own);
    WarnBadDatum(SequinNotifications::CreateSequin);
}

void SequinController::OnCreateTempSequin(const NotifyData& /*data*/) { CreateTempSequin(); }

void SequinController::OnDestroySequin(const NotifyData& /*data*/) { DestroyCurrentSequin(); }

void SequinController::OnShowBackground(const NotifyData& data) {
    const bool* show = NotifyArg<bool>(data, 0);
    if (!show) return WarnBadDatum(SequinNotifications::ShowBackGround);
    ShowHideBackground(*show);
}

template <SequinController::Face face>
void SequinController::OnColor(const NotifyData& data) {
    // The face is a template argument, so each route has its own handler while the code stays in
    // one place.
    const std::string* text = NotifyArg<std::string>(data, 0);
    if (!text) return WarnBadDatum(face == Face::Front ? SequinNotifications::SetTempFrontColor
                                                       : SequinNotifications::SetTempBackColor);
    const std::optional<Color> parsed = ParseColor(*text);
    engine::Material* material = FaceMaterial(face);
    // Text that is not a colour, or a missing material, ends the method before anything is
    // recorded, so the design never names a colour the face did not get.
    if (!parsed || !material) return;
    color = *parsed;
    if (RModel* runtime = Runtime()) {
        if constexpr (face == Face::Front) runtime->SetColorFront(color);
        else runtime->SetColorBack(color);
    }
    // Only the colour changes here; unlike ShowColor, this leaves the face's picture in place.
    material->color = ToVec4(color);
}

template <SequinController::Face face>
void SequinController::OnImage(const NotifyData& data) {
    const std::string* name = NotifyArg<std::string>(data, 0);
    if (!name) return WarnBadDatum(face == Face::Front ? SequinNotifications::SetTempFrontImage
                                                       : SequinNotifications::SetTempBackImage);
    WModel* registry = Registry();
    engine::Material* material = FaceMaterial(face);
    // Checked before the records change, so an empty name or a missing material leaves both the
    // face and the design as they were.
    if (name->empty() || !registry || !material) return;
    // The back picture's name is recorded as the edited design's background; the front
    // picture is not recorded at all. Either takes the place of a gallery picture on its face,
    // and so of its record.
    if (RModel* runtime = Runtime()) {
        if constexpr (face == Face::Back) runtime->SetBackground(*name);
        ForgetGalleryPicture(*runtime, face);
    }
    // Both faces take their picture from the front-image set. The material's colour stays as it
    // was, unlike in ShowPicture.
    material->SetMainTexture(registry->GetFrontImageByName(*name));
}

// The picture is put on the plane before the plane is shown, so the old one does not appear first.
// The name is recorded last, and not at all when there is no plane to show it on.
void SequinController::OnTempBackground(const NotifyData& data) {
    const std::string* name = NotifyArg<std::string>(data, 0);
    if (!name) return WarnBadDatum(SequinNotifications::SetTempBackground);
    WModel* registry = Registry();
    engine::Material* plane = BackgroundMaterial();
    if (!registry || !plane) return;
    plane->SetMainTexture(registry->GetBackGroundImage(*name));
    ShowHideBackground(true);
    if (RModel* runtime = Runtime()) runtime->SetBackground(*name);
}

// An empty name is valid here: it is recorded as it is and makes TempMaskIt take the cut-out away.
void SequinController::OnCutout(const NotifyData& data) {
    const std::string* name = NotifyArg<std::string>(data, 0);
    if (!name) return WarnBadDatum(SequinNotifications::SetTempCutout);
    engine::Log::Debug(*name);
    if (RModel* runtime = Runtime()) runtime->SetCutOut(*name);
    TempMaskIt(*name);
}

void SequinController::OnReset(const NotifyData& /*data*/) {
    if (SequinApp* root = app(); root && root->remoteSettingsHasAdsOnRefreshSlime) root->showInterstitialAd();
    WModel* registry = Registry();
    engine::GameObject* surface = registry ? registry->CurrentSequin.get() : nullptr;
    if (!surface) return;
    // Only the rotation of the surface's direct children is set back to zero. The surface itself
    // is not touched, so its scale, cut-out, colours and pictures survive a reset.
    for (const auto& sequin : surface->children()) sequin->transform().SetEulerAngles(glm::vec3(0.0f));
}

// The sender has stored the name under "Language" already; the controller does not.
void SequinController::OnChangeLanguage(const NotifyData& data) {
    const std::string* name = NotifyArg<std::string>(data, 0);
    if (!name) return WarnBadDatum(SequinNotifications::ChangeLanguage);
    LocalizationManager* manager = LocalizationManager::instance;
    if (!manager) {
        engine::Log::Warning("SequinController: no localisation manager; the language stays as it is");
        return;
    }
    // The texts are loaded before the listeners are told, so a listener that reads its text again
    // gets the new language.
    manager->LoadLocalizedText(*name);
    OnLanguageChanged.Invoke();
}

// A gallery notification while the picker is open is dropped, not queued.
void SequinController::OnPickFromGalleryFront(const NotifyData& /*data*/) {
    if (app() && app()->gallery && app()->gallery->IsBusy()) return;
    // The flag says which face receives the picture: true for the front, false for the back.
    PickImage(kGalleryMaxSize, true);
}

void SequinController::OnPickFromGalleryBack(const NotifyData& /*data*/) {
    if (app() && app()->gallery && app()->gallery->IsBusy()) return;
    PickImage(kGalleryMaxSize, false);
}

void SequinController::PickImage(int maxSize, bool front) {
    GalleryPicker* picker = app() ? app()->gallery : nullptr;
    if (!picker) {
        engine::Log::Warning("SequinController: no gallery picker; no picture can be picked");
        return;
    }
    // The picker may answer after this controller is gone. The callback holds its own copy of the
    // token and tests it before it touches any member.
    const auto alive = AliveToken();
    const GalleryPicker::Permission permission = picker->PickImage(
        [this, alive, maxSize, front](const std::optional<std::string>& path) {
            engine::Log::Debug("Image path: " + path.value_or("null"));
            // No path means that no picture was chosen, and the face stays as it is.
            if (!*alive || !path) return;
            if (PutPictureOnFace(front, *path, maxSize)) engine::Log::Debug("Couldn't load tnullexture from " + *path);
        },
        kPickTitle, engine::PictureLoader::MimeTypes(), maxSize);
    engine::Log::Debug("Permission result: " + std::string(GalleryPicker::Name(permission)));
}

// Returns nothing on success and the reason on failure, so a result that tests true means the
// picture was not placed. A missing material is reported as Unreadable, without loading the file.
std::optional<engine::PictureLoader::Failure> SequinController::PutPictureOnFace(bool front, const std::string& path,
                                                                                   int maxSize) {
    const Face face = front ? Face::Front : Face::Back;
    engine::Material* material = FaceMaterial(face);
    if (!material) return engine::PictureLoader::Failure::Unreadable;
    engine::PictureLoader::Loaded loaded = engine::PictureLoader::Load(path, maxSize);
    if (!loaded.picture) return loaded.failure;
    auto picture = std::make_shared<engine::Texture>(std::move(*loaded.picture));
    // Recorded only while editing, so a picture placed on a played design does not get into the
    // edited one. This must come before the next line, which gives the picture away.
    if (_shown == Shown::Editing) RecordGalleryPicture(face, *picture);
    ShowPicture(*material, std::move(picture));
    return std::nullopt;
}

// A sequin image replaces a gallery picture on its face, and so the record of that picture.
void SequinController::ForgetGalleryPicture(RModel& runtime, Face face) {
    // Only names of kept gallery pictures are cleared, and only for the given face; other names
    // stay. With no design being edited there is no record to change.
    const auto& design = runtime._tempCreating;
    if (!design) return;
    if (face == Face::Front && GalleryPictures::IsKeptName(design->FrontImage)) runtime.SetFrontImage("");
    if (face == Face::Back && GalleryPictures::IsKeptName(design->BackImage)) runtime.SetBackImage("");
}

// Kept beside the thumbnails, so the saved design shows the picture again when it is played.
void SequinController::RecordGalleryPicture(Face face, const engine::Texture& picture) {
    RModel* runtime = Runtime();
    if (!runtime) return;
    // If the picture cannot be kept, the design's record stays unchanged, so it never names a file
    // that was not written. The caller still shows the picture.
    const std::optional<std::string> name = GalleryPictures::Keep(picture, world().services().paths());
    if (!name) return;
    if (face == Face::Front) runtime->SetFrontImage(*name);
    else runtime->SetBackImage(*name);
}

// The capture component has to sit on the same object as the main camera; otherwise the request
// ends in a warning.
void SequinController::OnTakeShot(const NotifyData& /*data*/) {
    const engine::Camera* cam = engine::Camera::Main(world());
    auto* capture = cam ? cam->GetComponent<TakeRevizShot>() : nullptr;
    if (!capture) {
        engine::Log::Warning("SequinController: no thumbnail capture (TakeRevizShot) on the main camera");
        return;
    }
    capture->TakeScreenShotOfReviz();
}

void SequinController::OnColorPickerFront(const NotifyData& /*data*/) { OpenColorPicker("SelectColorFront"); }
void SequinController::OnColorPickerBack(const NotifyData& /*data*/) { OpenColorPicker("SelectColorBack"); }

// The step is found by its object name below the create panel, so renaming "SelectColorFront" or
// "SelectColorBack" in the scene breaks the link and only a warning tells of it.
void SequinController::OpenColorPicker(const char* step) {
    CreatePanel* create = app() ? app()->GetView<CreatePanel>() : nullptr;
    engine::GameObject* found = create ? engine::ObjectSearch::Find(create->gameObject(), step) : nullptr;
    auto* panel = found ? found->GetComponent<ColorSelectionPanel>() : nullptr;
    if (!panel) {
        engine::Log::Warningf("SequinController: no colour step \"{}\" to open the picker on", step);
        return;
    }
    // Only the step on screen opens its picker: one opened behind another screen would leave
    // the header's buttons switched off there.
    if (!panel->gameObject().activeInHierarchy()) {
        engine::Log::Warningf("SequinController: the colour step \"{}\" is not shown; no picker", step);
        return;
    }
    panel->OpenColorPicker();
}

// ---- Surface ----

void SequinController::Start() {
    // The scene fitted the surface assets to the screen it was built for.
    _fittedScreen = {world().input().screenWidth(), world().input().screenHeight()};
}

// Compares the size each frame and rebuilds only when it differs, as when 1080 by 1920 turns into
// 1920 by 1080. The new size is stored before the rebuild, so even a rebuild that cannot be done
// is not tried again every frame.
void SequinController::Update() {
    const glm::ivec2 screen{world().input().screenWidth(), world().input().screenHeight()};
    if (screen == _fittedScreen) return;
    _fittedScreen = screen;
    if (WModel* registry = Registry()) RebuildForScreen(*registry);
}

// Fits the shared assets first, so the new surface is made from templates and a plane that suit
// the new screen. With no surface up, the fitting is all that happens.
void SequinController::RebuildForScreen(WModel& registry) {
    SurfaceAssets::Fit(world(), registry);
    if (!registry.CurrentSequin) return;
    if (_shown == Shown::Playable) {
        // CreateSequin overwrites _playedDesign and goes on reading its argument afterwards, so it
        // gets a pointer to this copy and not into the member itself. No stored design means the
        // default surface was shown, and it is built again.
        const std::optional<SequinJson> design = _playedDesign;
        CreateSequin(design ? &*design : nullptr);
        return;
    }
    // The editing surface keeps the choices made on it, which live in the shared materials,
    // the background plane and its shape mask.
    engine::Material* front = FaceMaterial(Face::Front);
    engine::Material* back = FaceMaterial(Face::Back);
    engine::Material* plane = BackgroundMaterial();
    // Without all three the look could not be restored, so the surface is kept rather than
    // replaced by one with the starting colours.
    if (!front || !back || !plane) return;
    // Full copies, not references: CreateTempSequin paints the same shared materials blue and red
    // and puts the starting background on the plane.
    const engine::Material frontLook = *front, backLook = *back, planeLook = *plane;
    // Kept because CreateTempSequin always switches the plane on. The plane is known to exist
    // here, since its material was found above.
    const bool planeShown = registry.ShapeBackground->activeSelf();
    const auto* shape = registry.CurrentSequin->GetComponent<TempMaskSequin>();
    // Holding the texture keeps it alive after the old surface and its mask component are
    // destroyed.
    std::shared_ptr<engine::Texture> mask = shape ? shape->ColorMap : nullptr;
    CreateTempSequin();
    *front = frontLook;
    *back = backLook;
    *plane = planeLook;
    ShowHideBackground(planeShown);
    // The cut-out goes onto the new surface, and ApplyTempMask also works out the scale again for
    // the new screen. Without a mask the new surface already has its full size.
    if (engine::GameObject* surface = registry.CurrentSequin.get(); surface && mask) ApplyTempMask(*surface, std::move(mask));
}

// Both bounds are included, so the result is 0, 1 or 2.
int SequinController::RandomTwo() const { return std::uniform_int_distribution<int>(0, 2)(RandomEngine()); }

// Returns nullptr with a warning when the model object or its registry is absent, so callers have
// to test the result before use.
WModel* SequinController::Registry() const {
    WModel* registry = app() ? app()->GetModel<WModel>() : nullptr;
    if (!registry) engine::Log::Warning("SequinController: no asset registry (WModel) on the model object");
    return registry;
}

RModel* SequinController::Runtime() const {
    RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    if (!runtime) engine::Log::Warning("SequinController: no runtime model (RModel) on the model object");
    return runtime;
}

// The face's value is its index in FrontBackMats, so the order of that list has to match the
// enumeration. The material is shared and stays owned by the registry: a change shows on
// everything drawn with it.
engine::Material* SequinController::FaceMaterial(Face face) const {
    const auto index = static_cast<std::size_t>(face);
    WModel* registry = Registry();
    if (!registry || index >= registry->FrontBackMats.size() || !registry->FrontBackMats[index]) {
        engine::Log::Warningf("SequinController: no shared sequin material {}", index);
        return nullptr;
    }
    return registry->FrontBackMats[index].get();
}

// The form of the name decides the source: names given out by GalleryPictures are loaded from
// storage, others come from the registry. The result can be null, and ApplyFaces reports that.
std::shared_ptr<engine::Texture> SequinController::FacePicture(WModel& registry, const std::string& name) const {
    if (GalleryPictures::IsKeptName(name)) return GalleryPictures::Load(name, world().services().paths());
    return registry.GetFrontImageByName(name);
}

// Gives the plane's shared material, which stays owned by the renderer; a texture set on it
// remains until the next one is set, even while the plane is hidden.
engine::Material* SequinController::BackgroundMaterial() const {
    WModel* registry = Registry();
    engine::GameObject* plane = registry ? registry->ShapeBackground : nullptr;
    const auto* renderer = plane ? plane->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->sharedMaterial()) {
        engine::Log::Warning("SequinController: the background plane has no material");
        return nullptr;
    }
    return renderer->sharedMaterial().get();
}

// Makes the new surface the current one and connects the fingers to it as effectors. It does not
// remove the previous surface, so callers run DestroyCurrentSequin first. With an invalid template
// it returns nullptr and the registry is not changed.
engine::GameObject* SequinController::NewSurface(WModel& registry, const engine::Prefab& surfaceTemplate) {
    if (!surfaceTemplate.valid()) {
        engine::Log::Warning("SequinController: the sequin surface template is missing");
        return nullptr;
    }
    engine::GameObject& surface = world().Instantiate(surfaceTemplate);
    registry.CurrentSequin = &surface;
    SequinSurfaceTemplate::AssignEffectors(surface, registry.Fingers);
    return &surface;
}

void SequinController::CreateSequin(const SequinJson* Parameters) {
    WModel* registry = Registry();
    if (!registry) return;
    DestroyCurrentSequin();
    // Set after DestroyCurrentSequin, which resets it to None. Together with the copied design on
    // the next line it lets RebuildForScreen repeat this call.
    _shown = Shown::Playable;
    _playedDesign = Parameters ? std::optional<SequinJson>(*Parameters) : std::nullopt;
    // Without a design the face materials are not touched, so the default surface shows whatever
    // they hold at that moment, and the plane is hidden.
    if (!Parameters) {
        if (engine::GameObject* surface = NewSurface(*registry, registry->TheSequinTemplate))
            surface->AddComponent<DestroyUnwanted>();
        ShowHideBackground(false);
        engine::Log::Warning("Default Created! If that's not what u wanted to do then OMG! There's a Bug");
        return;
    }
    ApplyFaces(*registry, *Parameters);
    ApplyBackground(*registry, Parameters->Background);
    engine::GameObject* surface = NewSurface(*registry, registry->TheSequinTemplate);
    if (!surface) return;
    auto mask = Parameters->CutoutImage.empty() ? nullptr : registry->GetCutOutByName(Parameters->CutoutImage);
    // An empty cut-out name and one the registry does not know are treated alike: the surface
    // fills the screen and the plane is hidden, even if ApplyBackground has just shown it.
    if (!mask) {
        surface->AddComponent<DestroyUnwanted>();
        ShowHideBackground(false);
        return;
    }
    // With a cut-out the plane is shown even when the design names no background; it then keeps
    // the texture it had before.
    ShowHideBackground(true);
    ScaleForMask(*surface);
    auto& shape = surface->AddComponent<ColorizeGrid>();
    shape.ColorMap = std::move(mask);
    shape.KeepProportions = true;
}

void SequinController::ApplyFaces(WModel& registry, const SequinJson& design) {
    engine::Material* front = FaceMaterial(Face::Front);
    engine::Material* back = FaceMaterial(Face::Back);
    if (!front || !back) return;
    // The colours go on first and clear both old pictures; a face that names a picture is then
    // overwritten below. A design with a red front and no FrontImage stays red, while a back with
    // a BackImage ends up white with the picture.
    ShowColor(*front, design.FrontColor);
    ShowColor(*back, design.BackColor);
    // A face with a picture shows it untinted; without the picture it stays plain white.
    std::string missing;
    for (const auto& [material, name] : {std::pair{front, &design.FrontImage}, std::pair{back, &design.BackImage}}) {
        if (name->empty()) continue;
        auto picture = FacePicture(registry, *name);
        // Collects the names for one warning: with "a" and "b" both missing, the text reads "a",
        // "b", each in quotes and separated by a comma.
        if (!picture) missing += (missing.empty() ? "\"" : ", \"") + *name + "\"";
        ShowPicture(*material, std::move(picture));
    }
    if (!missing.empty())
        engine::Log::Warningf("SequinController: design \"{}\" names face pictures that are missing ({}); they show white",
                              design.Name, missing);
}

// An empty name hides the plane but leaves its texture alone. This is not the last word on whether
// it shows, since CreateSequin decides again once it knows the cut-out.
void SequinController::ApplyBackground(WModel& registry, const std::string& name) {
    if (name.empty()) return ShowHideBackground(false);
    if (engine::Material* plane = BackgroundMaterial()) plane->SetMainTexture(registry.GetBackGroundImage(name));
    ShowHideBackground(true);
}

// Always begins from the same look: blue front, red back, the starting background and no cut-out.
// It changes the surface and the shared materials but not the runtime model. The played design is
// dropped, so a later rebuild cannot bring it back.
void SequinController::CreateTempSequin() {
    WModel* registry = Registry();
    if (!registry) return;
    DestroyCurrentSequin();
    _shown = Shown::Editing;
    _playedDesign.reset();
    if (engine::GameObject* surface = NewSurface(*registry, registry->TheTempSequinTemplate))
        surface->AddComponent<HideUnwanted>();
    ShowHideBackground(true);
    if (engine::Material* plane = BackgroundMaterial())
        plane->SetMainTexture(registry->GetBackGroundImage(kEditingBackground));
    if (engine::Material* front = FaceMaterial(Face::Front)) ShowColor(*front, Color::Blue());
    if (engine::Material* back = FaceMaterial(Face::Back)) ShowColor(*back, Color::Red());
}

void SequinController::DestroyCurrentSequin() {
    WModel* registry = Registry();
    if (!registry) return;
    // The reference is emptied at once, because a destroyed object can remain for a while as
    // pending and must not be taken for the current surface. Calling this with no surface up is
    // harmless and still sets _shown to None.
    if (engine::GameObject* surface = registry->CurrentSequin.get()) world().Destroy(*surface);
    registry->CurrentSequin = nullptr;
    _shown = Shown::None;
}

void SequinController::ShowHideBackground(bool Show) {
    WModel* registry = Registry();
    if (registry && registry->ShapeBackground) registry->ShapeBackground->SetActive(Show);
}

// Gives the width of the view relative to the default camera, measured from the point below the
// camera at height zero to the left frustum plane. A distance of 4.015429 gives 1 and one of
// 8.030858 gives 2. The absolute value makes the result independent of the side the plane faces.
float SequinController::CalculateFrustum() const {
    const engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) {
        engine::Log::Warning("SequinController: no main camera; masked surfaces keep the default size");
        return 1.0f;
    }
    glm::vec3 underCamera = cam->transform().position();
    underCamera.y = 0.0f;
    return std::fabs(cam->CalculateFrustumPlanes()[0].GetDistanceToPoint(underCamera)) / kDefaultLeftPlaneDistance;
}

// A masked surface has half of StartVect at the default view: a factor of 1 gives 0.5 times
// StartVect, a factor of 2 gives StartVect itself. The scale is set from StartVect and not from
// the current scale, so repeated calls do not shrink it further.
void SequinController::ScaleForMask(engine::GameObject& surface) const {
    surface.transform().SetLocalScale(StartVect * 0.5f * CalculateFrustum());
}

void SequinController::TempMaskIt(const std::string& MaskImage) {
    WModel* registry = Registry();
    if (!registry) return;
    // An empty or unknown name gives no mask, which ApplyTempMask takes as a wish to remove the
    // cut-out.
    auto mask = MaskImage.empty() ? nullptr : registry->GetCutOutByName(MaskImage);
    engine::GameObject* surface = registry->CurrentSequin.get();
    if (!surface) {
        // With no surface up, an editing one is made first and then looked up again, because
        // CreateTempSequin returns nothing and can fail when the template is missing.
        CreateTempSequin();
        surface = registry->CurrentSequin.get();
        // A fresh surface already shows the full-screen shape.
        if (!surface || !mask) return;
    }
    ApplyTempMask(*surface, std::move(mask));
}

void SequinController::ApplyTempMask(engine::GameObject& surface, std::shared_ptr<engine::Texture> mask) {
    // The component is reused when there is one, so changing the cut-out several times does not
    // pile up masks on the surface.
    auto* shape = surface.GetComponent<TempMaskSequin>();
    if (!shape) shape = &surface.AddComponent<TempMaskSequin>();
    if (!mask) {
        // Removing the cut-out also undoes the smaller scale that ScaleForMask gave, so the
        // surface goes back to full StartVect.
        shape->ShowHidden();
        surface.transform().SetLocalScale(StartVect);
        return;
    }
    shape->ColorMap = std::move(mask);
    shape->KeepProportions = true;
    // The texture and the proportions flag must be set before this call, which works from them;
    // otherwise the previous shape would be applied again.
    shape->MaskShape();
    ScaleForMask(surface);
}

// ---- Setters without callers ----

void SequinController::SetBackTexture(const std::string& TextureName) {
    // Takes a front image, not a background image, for the plane, and does not record the name in
    // the runtime model as OnTempBackground does.
    WModel* registry = Registry();
    engine::Material* plane = BackgroundMaterial();
    if (!registry || !plane) return;
    plane->SetMainTexture(registry->GetFrontImageByName(TextureName));
    ShowHideBackground(true);
}

// Unlike OnColor, this removes the face's picture and leaves the runtime model unchanged.
void SequinController::SetFaceColor(Face face, const Color& Col) {
    if (engine::Material* material = FaceMaterial(face)) ShowColor(*material, Col);
}

// Resets the colour to white along with the picture, which OnImage does not do, and records
// nothing. A name the registry does not know can leave the face plain white.
void SequinController::SetFaceImage(Face face, const std::string& TextureName) {
    WModel* registry = Registry();
    engine::Material* material = FaceMaterial(face);
    if (registry && material) ShowPicture(*material, registry->GetFrontImageByName(TextureName));
}
