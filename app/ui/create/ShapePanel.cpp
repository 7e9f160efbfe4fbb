/*
 * Hides the "Categories" bar when there is one; CreatePanel calls this once the shape strip is
 * filled.
 */
#include "app/ui/create/ShapePanel.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"

void ShapePanel::SetRef() {
    engine::GameObject* categories = engine::ObjectSearch::Find(gameObject(), "Categories");
    if (!categories) return;
    engine::Log::Debug("ShapePanel: the shape step has no category tabs; \"Categories\" stays hidden");
    categories->SetActive(false);
}
