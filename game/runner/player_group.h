#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_singleton.h"
#include "game/catalogue/saw_config.h"

namespace engine {
class Collider;
class RigidBody;
class TextRenderer;
class Transform;
}  // namespace engine

class Player;
class PlayerDataProxy;

// The group of runners that carries the saws along the track: one rigid body on the group's
// object, the runners its children. It runs forward every physics step, steers left and right,
// pays for and counts the pixel cubes its saws knock off, and reacts to the gates, roadblocks
// and the finish through their signals.
class PlayerGroup : public engine::SceneSingleton<PlayerGroup> {
 public:
  // Constraint flags of the body: steering leaves x free, running straight locks it.
  static constexpr int kSteerConstraints = 116;
  static constexpr int kStraightConstraints = 118;
  static constexpr float kLateralSpeed = 50.0f;  // world units per second
  static constexpr float kRunnerSpacing = 10.0f;
  static constexpr float kReformSeconds = 0.5f;

  float X_Left = -30.0f;  // steering stops adding leftward speed at or left of this world x
  float X_Right = 30.0f;
  float VerticalSpeedRate = 1.0f;  // 0 to 1, on the forward speed
  float speedRate = 0.1f;          // what one cube contact takes off it for half a second
  float SawAttack = 1.0f;          // radius of the cubes one contact knocks off
  engine::TemplatePtr PlayerTemplate;
  std::vector<engine::Ref<Player>> PlayerList;  // index 0 is the front runner
  int32_t HasDestroyPixelCount = 0;             // cube finds before the finish
  bool IsEnd = false;                           // the finish has been crossed
  glm::vec3 InitialPosition{0.0f};
  PlayerDataProxy* proxy = nullptr;  // lives until the process ends
  engine::Ref<engine::RigidBody> rd;
  glm::vec3 velocity{0.0f};    // last commanded to rd; y stays 0
  float MoveSpeed = 100.0f;    // forward, world units per second at VerticalSpeedRate 1
  int32_t IncomeMultiple = 1;  // the value of the last multiplier gate the group passed
  engine::Ref<engine::TextRenderer> SizeLabel;  // shows the number of runners; pops on a change
  engine::TemplatePtr LostTemplate;             // a particle burst where a runner is lost

  // The saw every runner carries, with the group's own copy of its model.
  const SawInfo& sawInfo() const { return m_sawInfo; }

  // Whether the group runs forward: moving, at a forward speed above 0.
  bool IsRunning() const;

  // Whether the forward step runs. Turning it off stops the body; turning it on does not
  // touch the velocity.
  bool MoveAble() const { return m_MoveAble; }
  void SetMoveAble(bool moveAble);

  // Steering: 50 units per second sideways, keeping the forward speed, unless the group
  // already stands at or past that side's limit (then any sideways speed it has goes on).
  void MoveLeft();
  void MoveRigth();
  // Locks x and stops the body on every axis; the next step restores the forward speed.
  void StopMoveX();

  // Every body that enters a runner's saw trigger; only pixel cubes count.
  void OnCollider(engine::Collider& other);

  // Starts a run: rebuilds the group as one runner carrying the given saw, and moves.
  void InitialInfo(int32_t id, int32_t bladeId, int32_t bladeNum, SawItem detail);
  // Adds one runner at the back, whatever `num` says, and re-forms at once.
  void AddPlayer(int32_t num);
  // Removes up to `num` runners from the front. Empty afterwards loses the run unless
  // `IsInitial`; otherwise the group re-forms a second later.
  void CutPlayer(int32_t num, bool IsInitial);
  void CutPlayer(int32_t num);
  // Moves every runner to its formation slot in half a second.
  void ResetQueue();
  // The local slot of the runner at list index `index`: the front at the origin, then pairs
  // behind it, right then left, each pair 10 units further back and out.
  static glm::vec3 SlotOf(int index);

  void OnAddBlade(int32_t num);
  void OnCutBlade(int32_t num);
  void OnChangeSaw(int32_t id);
  void OnAddRotateSpeed(float ratio);
  void OnCutRotateSpeed(float ratio);
  void OnAddBladeLength(int32_t num);
  void OnCutBladeLength(int32_t num);
  void OnColliderRoadblock();
  void OnColliderEndPoint();
  void OnReStartGame();
  // A pause stops the group; its end moves the group again only if the pause stopped it.
  void OnPauseGame(bool pause);

  void OnCreated() override;
  void Start() override;
  void OnEnabled() override;
  void OnPhysicsStep() override;
  // The run's progress for the HUD, written when it has moved on visibly.
  void AfterUpdate() override;
  void OnDisabled() override;

 private:
  void Move();
  void DestroyMorePixelCube(engine::Transform& tran);
  void OnLose();
  void Subscribe();
  void Unsubscribe();
  engine::TemplatePtr CurrentBlade() const;
  template <class Action>
  void ForEachPlayer(Action action);
  // What the player sees of the roster and the run: the size label, the burst of a lost
  // runner and the steering hint of the first level.
  void ShowSize();
  void BurstAt(const glm::vec3& position);
  void SetDragHint(bool shown);

  SawInfo m_sawInfo;
  bool m_MoveAble = false;
  bool m_resumeMoving = false;  // a pause stopped the group, and its end moves it again
  bool m_setUp = false;         // Start has run
  bool m_listening = false;     // subscribed to the group's signals
  int m_shownSize = -1;         // the size the label shows
  float m_shownProgress = -1.0f;
  bool m_dragHint = false;  // the steering hint is up until the first drag
};
