#include "app/ui/home/ProfilePanel.h"

engine::Routine ProfilePanel::CustomInit(engine::Canvas* canvas, OpenSequinAction openSequin) {
    _canvas = canvas;
    _openSequin = std::move(openSequin);
    co_await engine::Wait::EndOfFrame();
}
