/*
 * Looks the app up through SequinApp::Instance() on each call, storing no pointer.
 */
#include "app/core/SequinElement.h"

#include "app/core/SequinApp.h"

SequinApp* SequinElement::app() const { return SequinApp::Instance(); }
