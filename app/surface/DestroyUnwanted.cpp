/*
 * Supplies the culling's drop step by destroying the sequin outright.
 */
#include "app/surface/DestroyUnwanted.h"

#include "engine/core/World.h"

void DestroyUnwanted::Drop(engine::GameObject& sequin) { world().Destroy(sequin); }
