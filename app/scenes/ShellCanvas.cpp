/*
 * Builds the interface under the view root: a main canvas with the screens, dialogs and overlays,
 * and a second canvas for the picker. The order of the calls is also the drawing order, as later
 * children lie over earlier ones. Screens and bars go into the holder above the advert strip,
 * while dialogs and overlays hang on the canvas itself and can cover both. The AppUIManager is
 * added at the end and given the references it needs.
 */
#include "app/scenes/ShellCanvas.h"

#include "app/scenes/BrowseTemplates.h"
#include "app/scenes/CreateScreen.h"
#include "app/scenes/DailyDialogs.h"
#include "app/scenes/GalleryDialog.h"
#include "app/scenes/HeaderBar.h"
#include "app/scenes/HomeScreen.h"
#include "app/scenes/LoadingScreen.h"
#include "app/scenes/NavigationBar.h"
#include "app/scenes/PlayScreen.h"
#include "app/scenes/ProfileScreen.h"
#include "app/scenes/RatingDialog.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/ProfilePanel.h"
#include "app/ui/misc/BottomSize.h"
#include "app/ui/misc/MidSize.h"
#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/DialogCard.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

using engine::GameObject;
using engine::UiObject;

namespace {

// A strip along the bottom and the area above it, as the banner refit expects them.
MidSize& HolderAbove(GameObject& canvas, const char* holderName, const char* stripName) {
    GameObject& holder = UiObject::Create(canvas.world(), holderName, &canvas);
    UiObject::Fill(holder);
    GameObject& strip = UiObject::Create(canvas.world(), stripName, &canvas);
    // Spans the full width with no height of its own.
    UiObject::Place(strip, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // No banner is shown until the advertising says so.
    BottomSize& bottom = strip.AddComponent<BottomSize>(0.0f);
    // The area is tied to the strip by pointer, so the strip and its BottomSize have to be created
    // first.
    return holder.AddComponent<MidSize>(nullptr, &bottom);
}

}  // namespace

AppUIManager& ShellCanvas::Build(GameObject& viewRoot, const engine::Settings& settings,
                                 SettingsScreen::LinkOpener openLink) {
    engine::World& world = viewRoot.world();
    // The dpi is read once, so the sizes computed from this theme do not follow a later change of
    // density.
    const ShellTheme theme = ShellTheme::For(world.input().dpi());
    GameObject& canvas = UiObject::CreateCanvas(world, "Canvas");
    canvas.SetParent(&viewRoot, false);

    MidSize& area = HolderAbove(canvas, "CanvasHolder", "AdContainer");
    GameObject& holder = area.gameObject();
    BrowseTemplates::Register();
    HomeScreen::Build(holder, theme).startPanel = true;
    CreateScreen::Build(holder, theme);
    ProfileScreen::Build(holder, theme);
    // Passes a copy of `openLink`, because the rating dialog below needs it too. The move there is
    // its last use; moving it here would leave that dialog without an opener.
    SettingsScreen::Build(holder, theme, settings, openLink);
    PlayScreen::Build(holder, theme);
    NavigationBar::Build(holder, theme);
    // Built after the screens, so the header lies over them. Its parts are kept for the coin text
    // handed to the manager below.
    const HeaderBar::Parts header = HeaderBar::Build(holder, theme);

    RatingDialog::Build(canvas, theme, std::move(openLink));
    DailyDialogs::Build(canvas, theme);
    // Under the message dialog, which may speak about a picture while the list is open.
    GalleryDialog::Build(canvas, theme, settings);
    DialogCard::MakeDynamicPopUp(canvas, "DynamicPanel", theme.ui);
    PlayScreen::BuildTutorial(canvas, theme);
    LoadingScreen::Build(canvas, theme);

    GameObject& fade = UiObject::Create(world, "FadeImage", &canvas);
    UiObject::Fill(fade);
    engine::Image& fadeImage = fade.AddComponent<engine::Image>();
    // Fully clear and disabled at the start: the picture covers the whole canvas and would
    // otherwise lie over every control.
    fadeImage.SetColor(glm::vec4(0));
    fadeImage.SetEnabled(false);

    GameObject& picker = UiObject::CreateCanvas(world, "PickerCanvas");
    picker.SetParent(&viewRoot, false);
    // Puts the picker canvas over the main one, which is left at its default order.
    picker.GetComponent<engine::Canvas>()->sortingOrder = 1;
    HolderAbove(picker, "CanvasPickerHolder", "AdContainerPicker");

    GameObject& backdrop = world.CreateObject("SequinBackGround", &viewRoot);
    backdrop.SetActive(false);

    AppUIManager& manager = canvas.AddComponent<AppUIManager>();
    manager.homeColor = engine::SpriteLibrary::Get("UI/Header");
    manager.inCreateColor = theme.createHeader;
    manager.coinList = {header.coinText};
    // Needs both the dialogs built above and the manager, so it can only run here.
    DailyDialogs::Bind(canvas, manager);
    return manager;
}
