#include "engine/ui/button.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_service.h"

namespace engine {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (clickSound) AudioService::Get().Play(clickSound);
  onClick.Invoke();
}

}  // namespace engine
