#pragma once
// The rating dialog. The first page (the pop-up's body) asks for one to five stars; five send
// the user to the app's store page, fewer open the second page ("PanelUnderRate"), which shows
// the chosen stars and takes a comment of at most 500 characters, sent with the stars as typed.
// Closing at any point sends nothing.
#include "app/ui/shell/PopUpPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
}  // namespace engine
class Star;

class RatingPanel : public PopUpPanel {
public:
    using LinkOpener = std::function<void(const std::string& url)>;
    static constexpr int kStarCount = 5;
    static constexpr int kCommentLimit = 500;  // characters

    // How the store page is opened (scene content); none: nothing opens.
    LinkOpener openLink;

    engine::InputField* _playerComment = nullptr;
    engine::Button* _submitButton = nullptr;
    std::vector<Star*> _stars;
    std::vector<Star*> _starsRated;
    engine::GameObject* _underRate = nullptr;
    engine::Button* _submitStars = nullptr;
    std::string _comment;
    int _starsSelected = 0;

    // Run once, by the screen manager at the end of its initialisation or at the first showing.
    virtual void CustomInit();
    // Every showing: the confirm button waits for a star again and no star is lit.
    void OnCustomEnable() override;
    void InPutComment(const std::string& text) { _comment = text; }
    void SetStar(int id);
    void SubmitStars();
    void SubmitComment();
    // From either page; the second page closes together with the whole dialog.
    void Close() override;
    // For a cancel control of the dialog.
    void CloseDebug();

    bool secondPageShown() const;

private:
    void LightStars(int count);
    std::string DeviceId() const;

    bool _initialised = false;
};
