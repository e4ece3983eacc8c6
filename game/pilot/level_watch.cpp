#include "game/pilot/level_watch.h"

#include "engine/runtime/application.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_manager.h"
#include "game/pilot/gate_log.h"
#include "game/runner/player_group.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/screens/ui_select_saw.h"
#include "game/screens/ui_win.h"

namespace {

// IsEnd alone is not enough: the group counts as stopped only once its vertical rate is zero too.
bool HasStopped(const PlayerGroup& group) {
  return group.IsEnd && group.VerticalSpeedRate == 0.0f;
}

UISelectSaw* OpenShop() {
  const auto& screens = UIManager::UIList();
  const auto open = screens.find(UIDict::UISelectSaw);
  return open == screens.end() ? nullptr : dynamic_cast<UISelectSaw*>(open->second.Get());
}

}  // namespace

void LevelWatch::AfterUpdate() {
  if (engine::Application::isQuitRequested()) return;
  PlayerGroup* group = PlayerGroup::Instance();
  switch (m_stage) {
    case Stage::Waiting:
      if (auto* shop = OpenShop()) m_shop = engine::Ref<UISelectSaw>(shop);
      if (!group || !GameManager::Instance() || !group->MoveAble() || HasStopped(*group)) return;
      m_group = engine::Ref<PlayerGroup>(group);
      m_stage = Stage::Running;
      m_startFrame = engine::Time::frameCount();
      m_startTime = engine::Time::time();
      m_saw = m_shop ? m_shop->SelectSawId : 0;
      m_pricePaid = m_shop ? m_shop->PricePaid : 0;
      m_shop = {};
      if (GateLog* log = object().GetComponent<GateLog>()) log->TakeKinds();
      return;
    case Stage::Running:
      if (!m_group) {
        m_stage = Stage::Waiting;  // the level was left mid-run
      } else if (HasStopped(*m_group)) {
        End(*m_group, true);
      } else if (!m_group->MoveAble()) {
        End(*m_group, false);
      }
      return;
    case Stage::Ended:
      // The end screens leave a level by building one, which replaces the group.
      if (m_group && group == m_group.Get()) return;
      Report();
      return;
  }
}

void LevelWatch::End(const PlayerGroup& group, bool won) {
  m_stage = Stage::Ended;
  const GameManager* manager = GameManager::Instance();
  m_report = {};
  m_report.level = manager ? manager->LevelNumber() : 0;
  m_report.won = won;
  m_report.cubes = group.HasDestroyPixelCount;
  m_report.cubesTotal = manager ? manager->totalPixelCount : 0;
  m_report.multiple = group.IncomeMultiple;
  m_report.saw = m_saw;
  m_report.pricePaid = m_pricePaid;
  m_report.reward = won ? UIWin::kBaseReward * static_cast<double>(group.IncomeMultiple) : 0.0;
  m_report.runners = static_cast<int32_t>(group.PlayerList.size());
  if (GateLog* log = object().GetComponent<GateLog>()) m_report.gates = log->TakeKinds();
  m_report.frames = engine::Time::frameCount() - m_startFrame;
  m_report.gameSeconds = engine::Time::time() - m_startTime;
}

void LevelWatch::Report() {
  m_stage = Stage::Waiting;
  m_group = {};
  const auto* proxy = ProxyManager::GetProxy<PlayerDataProxy>();
  m_report.money = proxy ? proxy->Money() : 0.0;
  ++m_played;
  if (onLevelEnd) onLevelEnd(m_report);
  // The count is raised before this test, so with levels at 2 the second report quits.
  if (levels && m_played >= *levels) engine::Application::Quit();
}
