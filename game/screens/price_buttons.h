#pragma once

#include <functional>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

class PlayerDataProxy;

// The buy logic a shop entry and a price button share: which of the greyed and the free button
// shows beside the buy button, and what the buy and free buttons do.
namespace PriceButtons {

// Affordable: neither shows. Otherwise the free button when `enableAD`, else the greyed one.
void ShowState(bool affordable, bool enableAD, engine::Button* inActiveBtn, engine::Button* adBtn);

// An entry's answer to a money change: the state for whether the saved money covers `price`,
// or no change once the entry is maxed (`isMax`). Without a record nothing is affordable.
void ShowForMoney(bool isMax, const PlayerDataProxy* proxy, double price, bool enableAD,
                  engine::Button* inActiveBtn, engine::Button* adBtn);

// Replaces the code-added click listeners: the buy button pays `price`, writing the record at
// once, and runs `paid`, then `success`, only when the money covers it; the free button runs
// `success` without charging.
void Wire(engine::Button* activeBtn, engine::Button* adBtn, PlayerDataProxy* proxy, double price,
          const std::function<void()>& success, const std::function<void()>& paid = {});

}  // namespace PriceButtons
