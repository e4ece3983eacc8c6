#pragma once

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"

namespace engine::testing_physics {

// Writes "<tag> <event> <other object>" for every physics event its object receives.
struct EventLog : Switchable {
  EventLog(std::vector<std::string>& lines, std::string name) : log(&lines), tag(std::move(name)) {}
  std::vector<std::string>* log;
  std::string tag;
  void OnTriggerEntered(Collider& other) override { Add("enter", other.object().name()); }
  void OnTriggerExited(Collider& other) override { Add("exit", other.object().name()); }
  void OnContactBegan(const Contact& c) override { Add("hit", Name(c)); }
  void OnContactEnded(const Contact& c) override { Add("unhit", Name(c)); }
  void Add(const char* what, const std::string& other) {
    log->push_back(tag + " " + what + " " + other);
  }
  static std::string Name(const Contact& c) { return c.object() ? c.object()->name() : "?"; }
};

inline SceneObject* MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size,
                            bool trigger = false, Transform* parent = nullptr) {
  SceneObject* object = CreateSceneObject(name, parent);
  if (parent) {
    object->transform().SetLocalPosition(position);
  } else {
    object->transform().SetPosition(position);
  }
  auto* box = object->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return object;
}

// A body moving at `velocity` without gravity.
inline RigidBody* MakeMover(SceneObject* object, glm::vec3 velocity) {
  auto* body = object->AddComponent<RigidBody>();
  body->SetUseGravity(false);
  body->SetVelocity(velocity);
  return body;
}

inline size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  size_t n = 0;
  // Whole lines are compared, so "saw enter Cube1" does not also count "saw enter Cube10".
  for (const std::string& l : lines) n += l == line ? 1 : 0;
  return n;
}

}  // namespace engine::testing_physics
