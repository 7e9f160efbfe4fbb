/*
 * Supplies the start-up routine for views that override none.
 */
#include "app/base/SequinView.h"

engine::Routine SequinView::Init() { co_await engine::Wait::Seconds(0); }
