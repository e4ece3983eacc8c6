/*
 * Hands each collider that enters the saw's trigger to the group, if there is one.
 */
#include "game/runner/player_saw.h"

#include "game/runner/player_group.h"

void PlayerSaw::Awake() {}

void PlayerSaw::OnTriggerEnter(engine::Collider& other) {
  if (PlayerGroup* group = PlayerGroup::Instance()) group->OnCollider(other);
}
