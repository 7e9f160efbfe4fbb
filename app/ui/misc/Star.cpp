/*
 * Switches a star's highlight child on and off; without that child, or before SetRef, Highlight
 * does nothing and highlighted() is false.
 */
#include "app/ui/misc/Star.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"

void Star::SetRef() {
    _highlighted = engine::ObjectSearch::Find(gameObject(), "Highlight");
    Highlight(false);
}

void Star::Highlight(bool state) {
    if (_highlighted) _highlighted->SetActive(state);
}

bool Star::highlighted() const { return _highlighted && _highlighted->activeSelf(); }
