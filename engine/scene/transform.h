#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

// Placement of a scene object in the hierarchy. Owned by its SceneObject. Euler angles are in
// degrees and applied z, then x, then y (roll, pitch, yaw) about the parent's axes.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_object(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *m_object; }

  Transform* parent() const { return m_parent; }
  // With `worldPositionStays` the world placement is kept and the local one recomputed.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const { return m_children[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return m_children; }
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;
  // The descendant at a "Child/Grandchild" path of names, or nullptr.
  Transform* Find(std::string_view path) const;

  glm::vec3 localPosition() const { return m_localPosition; }
  glm::quat localRotation() const { return m_localRotation; }
  glm::vec3 localScale() const { return m_localScale; }
  glm::vec3 localEulerAngles() const;
  void SetLocalPosition(const glm::vec3& position);
  void SetLocalRotation(const glm::quat& rotation);
  void SetLocalScale(const glm::vec3& scale);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  // World scale as if the hierarchy held no rotation between scales.
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
  glm::vec3 TransformDirection(const glm::vec3& localDirection) const;

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
  // Turns by Euler degrees about the world axes.
  void RotateWorld(const glm::vec3& degrees);

  // Rises whenever this transform's world placement changes (its own or an ancestor's move).
  uint64_t changeStamp() const { return m_changeStamp; }

 private:
  friend class SceneObject;
  friend class World;
  friend class TransformWatchList;

  void Changed();
  void DetachFromParent();

  SceneObject* m_object;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  glm::vec3 m_localPosition{0.0f};
  glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 m_localScale{1.0f};
  // World placement, each part worked out when first asked for after a change.
  enum Stale : uint8_t {
    kMatrixStale = 1,
    kInverseStale = 2,
    kPositionStale = 4,
    kRotationStale = 8,
    kAllStale = 15,
  };
  mutable uint8_t m_stale = kInverseStale;
  mutable glm::mat4 m_localToWorld{1.0f};
  mutable glm::mat4 m_worldToLocal{1.0f};
  mutable glm::vec3 m_worldPosition{0.0f};
  mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint8_t m_watchMask = 0;    // which watch lists follow this transform
  uint8_t m_pendingMask = 0;  // which of them already hold it since their last drain
  uint64_t m_changeStamp = 0;
};

// Euler degrees (z, then x, then y) to a rotation and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

// Finds the watched transforms that moved since the last drain without visiting the others.
// A consumer (physics, rendering) owns one list, which follows the current World's transforms;
// at most eight lists follow one World. A list
// may hand over a transform its consumer no longer follows: the consumer checks its own records.
class TransformWatchList {
 public:
  TransformWatchList();
  ~TransformWatchList();
  TransformWatchList(const TransformWatchList&) = delete;
  TransformWatchList& operator=(const TransformWatchList&) = delete;

  void Watch(Transform& transform);
  void Unwatch(Transform& transform);
  bool IsWatching(const Transform& transform) const { return transform.m_watchMask & m_bit; }

  // Hands every watched transform that moved since the last drain to `visit`, once each.
  // Moves made inside `visit` are kept for the next drain.
  template <class Visit>
  void Drain(Visit&& visit) {
    BeginDrain();
    for (size_t i = 0; i < m_draining.size(); ++i) {
      if (Transform* transform = Claim(i)) visit(*transform);
    }
  }

 private:
  friend class Transform;
  friend class World;
  void BeginDrain();
  Transform* Claim(size_t index);

  World* m_world;  // nullptr once the World has ended
  uint8_t m_bit;
  std::vector<uint64_t> m_pending;  // packed object handles
  std::vector<uint64_t> m_draining;
};

}  // namespace engine
