/*
 * Remembers in each world which picture names were reported: inserting a name already in the set
 * fails, and Report then returns without logging.
 */
#include "app/ui/home/MissingPreviews.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void MissingPreviews::Report(engine::World& world, const std::string& picture, const std::string& identifier) {
    MissingPreviews& self = world.Extension<MissingPreviews>();
    if (!self.reported_.insert(picture).second) return;
    engine::Log::Warningf("SequinButton: no preview picture \"{}\" for {}; the placeholder shows instead", picture,
                          identifier);
}
