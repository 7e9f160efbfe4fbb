#pragma once
// The base of every dialog. Activating a pop-up's object opens it: its body (the child "Panel")
// grows from nothing while the backdrop (an image on the pop-up's own object) fades in, once no
// other pop-up is registered in popUpOpened; so pop-ups opened together show one after another.
// Both animations take exactly 16 steps of 0.01 s, counted in 32-bit floats.
#include "app/base/SequinView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
}

class PopUpPanel : public SequinView {
public:
    // The object of the pop-up that most recently started its open animation; cleared when that
    // pop-up's object becomes inactive. The app's one register of the open pop-up.
    static engine::GameObject* popUpOpened;

    static constexpr glm::vec4 kBackdropShown{1, 1, 1, 0.4f};
    static constexpr glm::vec4 kBackdropHidden{0, 0, 0, 0};

    engine::GameObject* _background = nullptr;

    using SequinView::SequinView;
    ~PopUpPanel() override;

    // Called right after the activation path has started the open animation.
    virtual void OnCustomEnable() {}
    // What the back key does after Close().
    virtual void InvokeBackEvent() {}
    // Starts the close animation (closing the whole pop-up) if the pop-up is active.
    virtual void Close();

    // The animations, on the given body; subclasses start them directly too.
    engine::Routine OpenPanel(engine::GameObject* image);
    engine::Routine ClosePanel(engine::GameObject* image, bool closeAll);

    // The body: the cached one, else the direct child "Panel".
    engine::GameObject* Body();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitForOthersThenOpen();
    engine::Image* Backdrop() const;
};
