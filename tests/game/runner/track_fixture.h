#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/wall.h"

// Writes one line for every track signal it hears: "ColliderWall Gate", "AddBlade 3".
// `note`, when set, is appended to each line, to show the state at the moment of a signal.
class TrackSignalLog : public engine::Switchable {
 public:
  std::vector<std::string> lines;
  std::function<std::string()> note;

  void OnCreated() override {
    using Core::Bind;
    using Core::SignalBus;
    SignalBus::GetSignal<ColliderWallSignal>().on(Bind(this, &TrackSignalLog::OnColliderWall));
    SignalBus::GetSignal<AddPlayerSignal>().on(Bind(this, &TrackSignalLog::OnAddPlayer));
    SignalBus::GetSignal<CutPlayerSignal>().on(Bind(this, &TrackSignalLog::OnCutPlayer));
    SignalBus::GetSignal<AddBladeSignal>().on(Bind(this, &TrackSignalLog::OnAddBlade));
    SignalBus::GetSignal<CutBladeSignal>().on(Bind(this, &TrackSignalLog::OnCutBlade));
    SignalBus::GetSignal<AddBladeLengthSignal>().on(Bind(this, &TrackSignalLog::OnAddLength));
    SignalBus::GetSignal<CutBladeLengthSignal>().on(Bind(this, &TrackSignalLog::OnCutLength));
    SignalBus::GetSignal<AddRotateSpeedSignal>().on(Bind(this, &TrackSignalLog::OnAddSpin));
    SignalBus::GetSignal<CutRotateSpeedSignal>().on(Bind(this, &TrackSignalLog::OnCutSpin));
    SignalBus::GetSignal<ChangeSawSignal>().on(Bind(this, &TrackSignalLog::OnChangeSaw));
    SignalBus::GetSignal<ColliderRoadblockSignal>().on(Bind(this, &TrackSignalLog::OnRoadblock));
    SignalBus::GetSignal<ColliderEndPointSignal>().on(Bind(this, &TrackSignalLog::OnEndPoint));
  }
  // A handler of a destroyed object is never called, so no unsubscription is needed here.

  void OnColliderWall(Wall* wall) { Add("ColliderWall " + wall->object().name()); }
  void OnAddPlayer(int32_t n) { Add("AddPlayer " + std::to_string(n)); }
  void OnCutPlayer(int32_t n) { Add("CutPlayer " + std::to_string(n)); }
  void OnAddBlade(int32_t n) { Add("AddBlade " + std::to_string(n)); }
  void OnCutBlade(int32_t n) { Add("CutBlade " + std::to_string(n)); }
  void OnAddLength(int32_t n) { Add("AddBladeLength " + std::to_string(n)); }
  void OnCutLength(int32_t n) { Add("CutBladeLength " + std::to_string(n)); }
  void OnAddSpin(float r) { Add("AddRotateSpeed " + std::to_string(r)); }
  void OnCutSpin(float r) { Add("CutRotateSpeed " + std::to_string(r)); }
  void OnChangeSaw(int32_t id) { Add("ChangeSaw " + std::to_string(id)); }
  void OnRoadblock() { Add("ColliderRoadblock"); }
  void OnEndPoint() { Add("ColliderEndPoint"); }

 private:
  void Add(std::string line) { lines.push_back(note ? line + " " + note() : line); }
};

// A headless track: runners are boxes on the layer "Player" running forward (+z) at the
// game's speed, 100 units per second; the pieces stand across the track.
class TrackTest : public ::testing::Test {
 protected:
  static constexpr int kPlayerLayer = 8;
  static constexpr int kSawLayer = 9;
  static constexpr float kRunSpeed = 100.0f;

  TrackTest() {
    engine::Physics::SetLayerName(kPlayerLayer, "Player");
    engine::Physics::SetLayerName(kSawLayer, "Saw");
    engine::Physics::SetGravity(glm::vec3(0.0f));
    signals = engine::CreateSceneObject("Signals")->AddComponent<TrackSignalLog>();
  }

  // A piece of type T on a trigger (or solid) box of `size` at `position`.
  template <class T>
  T* MakePiece(const std::string& name, glm::vec3 position, bool trigger = true,
               glm::vec3 size = {20.0f, 10.0f, 4.0f}, engine::Transform* parent = nullptr) {
    engine::SceneObject* object = engine::CreateSceneObject(name, parent);
    object->transform().SetPosition(position);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object->AddComponent<T>();
  }

  // A runner body running at `velocity` from `position`.
  engine::SceneObject* MakeRunner(const std::string& name, glm::vec3 position,
                                  int layer = kPlayerLayer,
                                  glm::vec3 velocity = {0.0f, 0.0f, kRunSpeed}) {
    engine::SceneObject* runner = engine::CreateSceneObject(name);
    runner->SetLayer(layer);
    runner->transform().SetPosition(position);
    runner->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.0f));
    auto* body = runner->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetConstraints(engine::kFreezeRotation);
    body->SetVelocity(velocity);
    return runner;
  }

  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
  }

  engine::Runtime runtime;
  TrackSignalLog* signals = nullptr;
};
