#include "app/scenes/ShellCanvas.h"

#include "app/economy/CoinOfTheDay.h"
#include "app/economy/SequinOfTheDayPanel.h"
#include "app/scenes/BrowseTemplates.h"
#include "app/scenes/CreateScreen.h"
#include "app/scenes/GalleryDialog.h"
#include "app/scenes/HeaderBar.h"
#include "app/scenes/HomeScreen.h"
#include "app/scenes/LoadingScreen.h"
#include "app/scenes/NavigationBar.h"
#include "app/scenes/PlayScreen.h"
#include "app/scenes/ProfileScreen.h"
#include "app/scenes/ShellParts.h"
#include "app/ui/home/HomePanel.h"
#include "app/ui/home/ProfilePanel.h"
#include "app/ui/misc/BottomSize.h"
#include "app/ui/misc/MidSize.h"
#include "app/ui/misc/RatingPanel.h"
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
    UiObject::Place(strip, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // No banner is shown until the advertising says so.
    BottomSize& bottom = strip.AddComponent<BottomSize>(0.0f);
    return holder.AddComponent<MidSize>(nullptr, &bottom);
}

template <class P>
void TitledDialog(GameObject& canvas, const char* name, const char* titleKey, const ShellTheme& theme) {
    GameObject& dialog = DialogCard::Make(canvas, name, DialogCard::kDialogInches, theme.ui);
    GameObject& body = *dialog.GetChild(0);
    engine::Text& title = ShellParts::LocalizedLabel(body, "TitleText", titleKey, theme.ui.titleSize, theme.ink,
                                                     engine::TextAnchor::MiddleCenter, true, theme);
    ShellParts::TopRow(title.gameObject(), theme.Space(3), theme.Inches(0.35f), theme.Space(3));
    dialog.AddComponent<P>();
}

}  // namespace

AppUIManager& ShellCanvas::Build(GameObject& viewRoot, const engine::Settings& settings,
                                 SettingsScreen::LinkOpener openLink) {
    engine::World& world = viewRoot.world();
    const ShellTheme theme = ShellTheme::For(world.input().dpi());
    GameObject& canvas = UiObject::CreateCanvas(world, "Canvas");
    canvas.SetParent(&viewRoot, false);

    MidSize& area = HolderAbove(canvas, "CanvasHolder", "AdContainer");
    GameObject& holder = area.gameObject();
    BrowseTemplates::Register();
    HomeScreen::Build(holder, theme).startPanel = true;
    CreateScreen::Build(holder, theme);
    ProfileScreen::Build(holder, theme);
    SettingsScreen::Build(holder, theme, settings, std::move(openLink));
    PlayScreen::Build(holder, theme);
    NavigationBar::Build(holder, theme);
    const HeaderBar::Parts header = HeaderBar::Build(holder, theme);

    TitledDialog<RatingPanel>(canvas, "RatePanel", "Rate Us", theme);
    TitledDialog<SequinOfTheDayPanel>(canvas, "RevizOfTheDay", "Sequin of the Day", theme);
    TitledDialog<CoinOfTheDay>(canvas, "DailyBonus", "Daily Bonus", theme);
    // Under the message dialog, which may speak about a picture while the list is open.
    GalleryDialog::Build(canvas, theme, settings);
    DialogCard::MakeDynamicPopUp(canvas, "DynamicPanel", theme.ui);
    PlayScreen::BuildTutorial(canvas, theme);
    LoadingScreen::Build(canvas, theme);

    GameObject& fade = UiObject::Create(world, "FadeImage", &canvas);
    UiObject::Fill(fade);
    engine::Image& fadeImage = fade.AddComponent<engine::Image>();
    fadeImage.SetColor(glm::vec4(0));
    fadeImage.SetEnabled(false);

    GameObject& picker = UiObject::CreateCanvas(world, "PickerCanvas");
    picker.SetParent(&viewRoot, false);
    picker.GetComponent<engine::Canvas>()->sortingOrder = 1;
    HolderAbove(picker, "CanvasPickerHolder", "AdContainerPicker");

    GameObject& backdrop = world.CreateObject("SequinBackGround", &viewRoot);
    backdrop.SetActive(false);

    AppUIManager& manager = canvas.AddComponent<AppUIManager>();
    manager.homeColor = engine::SpriteLibrary::Get("UI/Header");
    manager.inCreateColor = theme.createHeader;
    manager.coinList = {header.coinText};
    return manager;
}
