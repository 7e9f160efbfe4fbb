#include "app/ui/create/CreatePanel.h"

#include "app/ui/shell/HeaderPanel.h"

engine::Routine CreatePanel::CustomInit(HeaderPanel* header, glm::vec4 greyColor, engine::Canvas* canvas,
                                        Action openHome, Action openGame) {
    _headerPanel = header;
    _greyColor = greyColor;
    _canvas = canvas;
    _openHome = std::move(openHome);
    _openGame = std::move(openGame);
    co_await engine::Wait::EndOfFrame();
}

void CreatePanel::StartCreating() {
    if (_headerPanel) _headerPanel->SetHeader(_openHome, nullptr, "Select Shape", true, false, _greyColor, true);
}
