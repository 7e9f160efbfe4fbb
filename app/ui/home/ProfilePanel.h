#pragma once
// The profile screen: the user's own designs in a grid of cards (their saved thumbnails, else
// their shapes in their two colours), two tabs (all own designs, published ones), a head with
// the user's picture, name and counters, and an empty state when there is nothing to show. In
// edit mode every card shows its delete mark; a delete asks first, then removes the design on
// the device and on the server.
#include "app/records/SequinJson.h"
#include "app/records/SequinJsonOwnResponse.h"
#include "app/ui/shell/UICommenPanel.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Image;
class ScrollRect;
class Text;
}  // namespace engine
class SequinButton;

class ProfilePanel : public UICommenPanel {
public:
    using OpenSequinAction = std::function<void(const SequinJson&)>;

    float buttonCount = 2;
    float _buttonSize = 0.7f;
    engine::WeakRef<engine::Button> _ownSequinsButton;
    engine::WeakRef<engine::Button> _publishedSequinsButton;
    engine::WeakRef<engine::Text> _followers;
    engine::WeakRef<engine::Text> _following;
    engine::WeakRef<engine::Text> _likes;
    engine::WeakRef<engine::Image> _profilePic;
    engine::WeakRef<engine::ScrollRect> _sequinHolder;
    engine::WeakRef<engine::Text> _userName;
    engine::Canvas* _canvas = nullptr;
    OpenSequinAction _openSequin;
    engine::WeakRef<engine::GameObject> _initpanel;
    float _scrollerXSize = 0;
    float _scrollerYSize = 0;
    // True: the next SetEditMode turns edit mode on.
    bool _edit = true;
    engine::WeakRef<SequinButton> pb;

    // Lays the screen out, asks the server once for this device's designs and leaves the panel
    // inactive; ends after the end of the frame.
    virtual engine::Routine CustomInit(engine::Canvas* canvas, OpenSequinAction openSequin);
    void OnOpenPanel() override;
    void OpenOwnSequins();
    void OpenPublishedPutties();
    void DisplaySequins(const std::vector<std::shared_ptr<SequinJsonOwnResponse>>& mySequins);
    // The header's edit button.
    void SetEditMode();
    void DeleteSequin(SequinButton& button);
    void DeleteButton();
    void FixScroller();
    void TurnOff() override;
    void SetFollowers(int number);
    void SetFollowing(int number);
    void SetLikes(int number);

    // The grid's columns for the canvas's width: at least one.
    int Columns() const;

private:
    engine::GameObject* Holder() const;
    engine::GameObject* EditButton() const;
    void ShowState(bool empty);
    void SetEditLabel(const char* key);
    // The tab whose page shows takes the selected look, the other one the idle look.
    void ShowSelectedTab(engine::Button* shown, engine::Button* other);
    engine::Routine DeleteAfter(double seconds);
    float Dpi() const;
};
