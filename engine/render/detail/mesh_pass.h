#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/detail/gl.h"
#include "engine/render/instance_store.h"

namespace engine {
struct CameraProjection;
}

namespace engine::detail {

struct SceneLighting {
  glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit vector from a surface to the light
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.4f};
};

// What one camera sees of the instance store: per mesh, the slots that pass its frustum test.
struct CameraCull {
  uint64_t cameraKey = 0;
  glm::mat4 viewProjection{0.0f};
  std::array<std::vector<uint32_t>, kPrimitiveMeshCount> visible;
  std::array<uint64_t, kPrimitiveMeshCount> boundsVersion{};
  std::array<uint64_t, kPrimitiveMeshCount> serial{};  // new with every list made anew
  bool valid = false;
};

// Draws the instance store's batches: one instanced draw call per mesh that has anything in
// view. The records live in one integer texture per batch that only changed slots are written
// to; each draw sends the list of slots that passed the frustum test (four bytes apiece), and
// not even that while neither the batch's placement nor the camera changed. On the GL side a
// transform-feedback pass gathers the visible records into instance attributes; for cubes it
// also picks the faces the eye sees and lights them, so that a cube's vertices only move.
class MeshPass {
 public:
  bool Init(std::string& error);

  // The visible lists for a camera, culled again only when needed; `seconds` gets the time.
  CameraCull& Cull(const InstanceStore& store, const CameraProjection& view, uint64_t cameraKey,
                   double& seconds);
  // Forgets every camera's lists (slots moved between batches).
  void Invalidate();
  // Drops the lists of cameras that were not culled since the last call.
  void ForgetUnusedCameras();

  // Sends the records written since the last upload.
  void Upload(InstanceStore& store);

  struct DrawResult {
    int drawCalls = 0;
    int instances = 0;
    double uploadSeconds = 0.0;  // visible lists sent
  };
  DrawResult Draw(const InstanceStore& store, const CameraCull& cull, const CameraProjection& view,
                  const SceneLighting& lighting);

 private:
  struct Batch {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GlBuffer visibleSlots;
    GlBuffer gathered;  // instance attributes of the visible slots
    GlVertexArray gatherArray;
    GlTexture records;
    GLsizeiptr gatheredCapacity = 0;
    GLsizei gatheredStride = 0;
    glm::vec3 gatheredEye{0.0f};
    SceneLighting gatheredLighting;
    uint64_t gatheredVersion = UINT64_MAX;
    GLsizei indexCount = 0;
    int rows = 0;  // rows of the record texture
    uint64_t sentCamera = 0;
    uint64_t sentSerial = UINT64_MAX;
  };
  void Grow(Batch& batch, const InstanceBatch& data);

  struct LightingUniforms {
    GLint towardsLight = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    void Find(GLuint program);
    void Set(const SceneLighting& lighting) const;
  };

  GlProgram m_program;
  GlProgram m_gather;
  GLint m_viewProjection = -1;
  LightingUniforms m_lighting;
  GlProgram m_cubeProgram;
  GlProgram m_cubeGather;
  GLint m_cubeViewProjection = -1;
  GLint m_cubeEye = -1;
  LightingUniforms m_cubeLighting;
  std::array<Batch, kPrimitiveMeshCount> m_batches;
  std::deque<CameraCull> m_culls;  // deque: references stay valid as cameras are added
  std::vector<bool> m_cullUsed;
  uint64_t m_nextSerial = 1;
  std::vector<uint32_t> m_dirty;
  std::vector<int> m_rows;
  std::vector<InstanceRecord> m_staging;
};

}  // namespace engine::detail
