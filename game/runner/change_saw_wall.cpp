#include "game/runner/change_saw_wall.h"

#include "game/catalogue/catalogue_access.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"

std::string ChangeSawWall::LabelText() const {
  return "New saw";
}

void ChangeSawWall::OnInintial() {
  if (engine::SpriteRenderer* icon = sr.Get()) icon->sprite = Catalogues().GetSawItem(num).WallIcon;
}

void ChangeSawWall::OnWall() {
  Wall::OnWall();
  Core::SignalBus::GetSignal<ChangeSawSignal>().emit(num);
}
