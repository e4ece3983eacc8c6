/*
 * Leaves the registry unchanged, so calling it adds no types.
 */
#include "game/level/game_content_types.h"

#include "engine/assets/component_registry.h"

void RegisterGameContentTypes(engine::ComponentRegistry& /*registry*/) {}
