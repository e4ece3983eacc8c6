#include "game/runner/player_saw.h"

#include "game/runner/player_group.h"

void PlayerSaw::OnCreated() {}

void PlayerSaw::OnTriggerEntered(engine::Collider& other) {
  if (PlayerGroup* group = PlayerGroup::Instance()) group->OnCollider(other);
}
