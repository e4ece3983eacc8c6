/*
 * Plays levels back to back by polling the player group in LateUpdate. A group not met before gets
 * its run started, is watched until it has stopped after the end or can no longer move, and goes
 * to Finish, which reports and then loads a scene or quits.
 */
#include "game/pilot/pilot_seam.h"

#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/game_object.h"
#include "game/core/player_data_proxy.h"
#include "game/level/game_manager.h"
#include "game/pilot/gate_log.h"
#include "game/runner/player_group.h"
#include "game/screens/ui_win.h"

void PilotSeam::LateUpdate() {
  PlayerGroup* group = PlayerGroup::Instance();
  if (!group || !GameManager::Instance() || engine::Application::isQuitRequested()) return;
  const engine::Ref<PlayerGroup> ref(group);
  if (m_group != ref) {
    // A new level scene: its group shows one waiting runner once it has started.
    if (group->PlayerList.empty()) return;
    m_group = ref;
    const SawInfo& saw = group->sawInfo();
    group->InitialInfo(saw.id, saw.bladeId, saw.bladeNum, GameManager::GetSawItem(saw.id));
    m_running = true;
    m_startFrame = engine::Time::frameCount();
    m_startTime = engine::Time::time();
    if (GateLog* log = gameObject().GetComponent<GateLog>()) log->TakeKinds();
    return;
  }
  if (!m_running) return;
  // IsEnd alone is not yet a win, since the group must also have come to a stop. This test comes
  // before MoveAble so that a finished group is not taken for a loss.
  if (group->IsEnd && group->VerticalSpeedRate == 0.0f) {
    Finish(*group, true);
  } else if (!group->MoveAble()) {
    Finish(*group, false);
  }
}

void PilotSeam::Finish(PlayerGroup& group, bool won) {
  // Cleared first, so that later frames with the same group cannot report it twice.
  m_running = false;
  GameManager* manager = GameManager::Instance();
  LevelReport report;
  // Read before AddLevel below, so the report names the level just played.
  report.level = manager->LevelNumber();
  report.won = won;
  report.cubes = group.HasDestroyPixelCount;
  report.cubesTotal = manager->totalPixelCount;
  report.multiple = group.IncomeMultiple;
  report.reward = won ? UIWin::kBaseReward * static_cast<double>(group.IncomeMultiple) : 0.0;
  report.runners = static_cast<int32_t>(group.PlayerList.size());
  if (GateLog* log = gameObject().GetComponent<GateLog>()) report.gates = log->TakeKinds();
  report.frames = engine::Time::frameCount() - m_startFrame;
  report.gameSeconds = engine::Time::time() - m_startTime;
  if (won && manager->proxy) manager->proxy->AddLevel();
  report.money = manager->proxy ? manager->proxy->Money() : 0.0;
  ++m_played;
  if (onLevelEnd) onLevelEnd(report);
  if (levels && m_played >= *levels) {
    engine::Application::Quit();
    return;
  }
  manager->LoadScene();
}
