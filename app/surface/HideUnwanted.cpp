/*
 * Deactivates a culled sequin, which stays among its parent's children.
 */
#include "app/surface/HideUnwanted.h"

#include "engine/core/GameObject.h"

void HideUnwanted::Drop(engine::GameObject& sequin) { sequin.SetActive(false); }
