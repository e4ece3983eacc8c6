/*
 * Draws the primitive meshes with one instanced call per mesh that has visible instances. Upload
 * copies changed instance records into a texture per mesh, Cull lists a camera's visible slots,
 * and Draw gathers those slots' records into a buffer of instance attributes and draws from it.
 * Upload must come before Draw, which reads the texture, and Cull supplies the list that Draw
 * takes. Version numbers and serials link the steps, so that an unchanged scene under an unmoved
 * camera skips the upload, the cull and the gather.
 */
#include "engine/render/detail/mesh_pass.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera_projection.h"
#include "engine/render/primitive_meshes.h"

namespace engine::detail {
namespace {

// Texels per row of a record texture, four per record.
constexpr int kTextureWidth = 1024;
// 256 records. Slot 300 starts at texel 1200, which is x = 176 in row 1. The gather shader has
// 1024 and 4 written out, so they must change together with these constants. A record must fill
// four RGBA32UI texels, 64 bytes.
constexpr int kRecordsPerRow = kTextureWidth / 4;

// Gathers the records of the visible slots, one point per slot, into a buffer of instance
// attributes (transform feedback), so that the texture is read once per instance, not once
// per vertex.
constexpr const char* kGatherShader = R"(
precision highp float;
precision highp int;
precision highp usampler2D;
layout(location = 0) in uint aSlot;
uniform usampler2D uRecords;
out vec4 gRow0;
out vec4 gRow1;
out vec4 gRow2;
out vec3 gColor;
out vec3 gEmission;
out vec3 gNormal0;
out vec3 gNormal1;
out vec3 gNormal2;
out float gHiddenFaces;

vec4 Unorm(uint v) {
  return vec4(uvec4(v, v >> 8u, v >> 16u, v >> 24u) & 0xffu) / 255.0;
}

void main() {
  int texel = int(aSlot) * 4;
  ivec2 at = ivec2(texel % 1024, texel / 1024);
  gRow0 = uintBitsToFloat(texelFetch(uRecords, at, 0));
  gRow1 = uintBitsToFloat(texelFetch(uRecords, at + ivec2(1, 0), 0));
  gRow2 = uintBitsToFloat(texelFetch(uRecords, at + ivec2(2, 0), 0));
  uvec4 colors = texelFetch(uRecords, at + ivec2(3, 0), 0);
  gColor = Unorm(colors.x).rgb;
  vec4 e = Unorm(colors.y);
  gEmission = e.rgb * (e.a * 4.0);
  gHiddenFaces = float(colors.z);
  // The cofactor matrix turns normals right under any scale.
  vec3 c0 = vec3(gRow0.x, gRow1.x, gRow2.x);
  vec3 c1 = vec3(gRow0.y, gRow1.y, gRow2.y);
  vec3 c2 = vec3(gRow0.z, gRow1.z, gRow2.z);
  gNormal0 = cross(c1, c2);
  gNormal1 = cross(c2, c0);
  gNormal2 = cross(c0, c1);
  gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// Completes the gather program, since BuildProgram wants both stages. It shades nothing, because
// Draw turns rasterisation off while gathering.
constexpr const char* kNothingShader = R"(
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// Lit per vertex: the built-in meshes are flat or finely divided, so this looks the same as
// per pixel and keeps the pixel work to a copy.
constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec3 aColor;
layout(location = 6) in vec3 aEmission;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in float aHiddenFaces;
uniform mat4 uViewProjection;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uTurnFaces;
out vec3 vColor;

// Far outside the clip volume: all corners of a hidden face go here, so its triangles have no
// area and are dropped before any pixel work.
const vec4 kNowhere = vec4(2.0, 2.0, 2.0, 1.0);

void main() {
  vec3 local = aPosition;
  vec3 normal = aNormal;
  mat3 toWorldNormal = mat3(aNormal0, aNormal1, aNormal2);
  if (uTurnFaces != 0) {
    int hidden = int(aHiddenFaces);
    if (hidden == 0x3f) {
      vColor = vec3(0.0);
      gl_Position = kNowhere;
      return;
    }
    // A face of the three-faced cube stands for itself or the face opposite: whichever the eye
    // is outside of. Mirroring its axis and swapping the other two is a rotation, so the
    // turned face keeps its winding.
    vec4 centre = vec4(normal * 0.5, 1.0);
    vec3 world = vec3(dot(aRow0, centre), dot(aRow1, centre), dot(aRow2, centre));
    if (dot(toWorldNormal * normal, uEye - world) < 0.0) {
      local = normal.x > 0.5 ? vec3(-local.x, local.z, local.y)
            : normal.y > 0.5 ? vec3(local.z, -local.y, local.x)
                             : vec3(local.y, local.x, -local.z);
      normal = -normal;
    }
    // Bits in the order +x, -x, +y, -y, +z, -z.
    int side = normal.x > 0.5 ? 0 : normal.x < -0.5 ? 1 : normal.y > 0.5 ? 2
             : normal.y < -0.5 ? 3 : normal.z > 0.5 ? 4 : 5;
    if (((hidden >> side) & 1) != 0) {
      vColor = vec3(0.0);
      gl_Position = kNowhere;
      return;
    }
  }
  vec4 p = vec4(local, 1.0);
  vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
  vec3 n = normalize(toWorldNormal * normal);
  float diffuse = max(dot(n, uTowardsLight), 0.0);
  vColor = aColor * (uAmbient + uLightColor * diffuse) + aEmission;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The cube's faces on its positive sides, each of which the vertex shader turns to the opposite
// side when that is the one the eye sees: six triangles a cube instead of twelve, half of them
// facing away.
MeshData ThreeFacedCube() {
  // Picks whole triangles by the normal of their first corner and copies just the vertices they
  // use, so indices have to be renumbered.
  const MeshData& cube = PrimitiveMeshData(PrimitiveMesh::Cube);
  MeshData faces;
  faces.boundingRadius = cube.boundingRadius;
  // UINT16_MAX marks a vertex not copied yet; a second use of the same vertex then finds its new
  // number and shares it.
  std::vector<uint16_t> renumbered(cube.vertices.size(), UINT16_MAX);
  for (size_t i = 0; i < cube.indices.size(); i += 3) {
    const glm::vec3 n = cube.vertices[cube.indices[i]].normal;
    // With unit normals along the axes, the +x face sums to 1 and the -x face to -1, so this keeps
    // the three positive sides.
    if (n.x + n.y + n.z < 0.5f) continue;
    for (size_t k = i; k < i + 3; ++k) {
      const uint16_t v = cube.indices[k];
      if (renumbered[v] == UINT16_MAX) {
        renumbered[v] = static_cast<uint16_t>(faces.vertices.size());
        faces.vertices.push_back(cube.vertices[v]);
      }
      faces.indices.push_back(renumbered[v]);
    }
  }
  return faces;
}

// One gathered instance: three matrix rows, colour, emission, the normal matrix and the hidden
// faces.
constexpr GLsizei kGatheredStride = (4 + 4 + 4 + 3 + 3 + 3 + 3 + 3 + 1) * sizeof(float);

}  // namespace

bool MeshPass::Init(std::string& error) {
  m_program = BuildProgram(kVertexShader, kFragmentShader, error);
  if (!m_program) return false;
  // The outputs are packed in exactly this order. It must match the attribute sizes set up below,
  // the aRow0 to aHiddenFaces locations and kGatheredStride.
  m_gather = BuildProgram(kGatherShader, kNothingShader, error,
                          {"gRow0", "gRow1", "gRow2", "gColor", "gEmission", "gNormal0", "gNormal1",
                           "gNormal2", "gHiddenFaces"});
  if (!m_gather) return false;
  // glUniform1i writes to the program in use, so this comes first. The sampler stays on unit 0,
  // which Draw makes active before it binds a texture.
  glUseProgram(m_gather.get());
  glUniform1i(glGetUniformLocation(m_gather.get(), "uRecords"), 0);
  m_viewProjection = glGetUniformLocation(m_program.get(), "uViewProjection");
  m_towardsLight = glGetUniformLocation(m_program.get(), "uTowardsLight");
  m_lightColor = glGetUniformLocation(m_program.get(), "uLightColor");
  m_ambient = glGetUniformLocation(m_program.get(), "uAmbient");
  m_eye = glGetUniformLocation(m_program.get(), "uEye");
  m_turnFaces = glGetUniformLocation(m_program.get(), "uTurnFaces");
  const MeshData threeFacedCube = ThreeFacedCube();

  for (int mesh = 0; mesh < kPrimitiveMeshCount; ++mesh) {
    // The cube alone is swapped for its three-faced form, which relies on Draw setting uTurnFaces
    // for the same mesh.
    const MeshData& data = mesh == static_cast<int>(PrimitiveMesh::Cube)
                               ? threeFacedCube
                               : PrimitiveMeshData(static_cast<PrimitiveMesh>(mesh));
    Batch& b = m_batches[static_cast<size_t>(mesh)];
    b.vertexArray = MakeVertexArray();
    b.vertices = MakeBuffer();
    b.indices = MakeBuffer();
    b.visibleSlots = MakeBuffer();
    b.gathered = MakeBuffer();
    b.gatherArray = MakeVertexArray();
    b.records = MakeTexture();
    b.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(b.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices.get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The vertex array remembers its index buffer, so this bind has to happen while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Attributes keep the buffer that was bound when they were set: 0 and 1 stay on the mesh's
    // vertices, and 2 to 10 read the gathered buffer. That one has no storage yet. Draw allocates
    // it under the same name, so these settings stay good.
    glBindBuffer(GL_ARRAY_BUFFER, b.gathered.get());
    // Floats per attribute, in capture order. They add up to 28, a stride of 112 bytes, with
    // offsets 0, 16, 32, 48, 60, 72, 84, 96 and 108.
    const GLint sizes[] = {4, 4, 4, 3, 3, 3, 3, 3, 1};
    size_t offset = 0;
    for (GLuint a = 0; a < 9; ++a) {
      glEnableVertexAttribArray(2 + a);
      glVertexAttribPointer(2 + a, sizes[a], GL_FLOAT, GL_FALSE, kGatheredStride,
                            reinterpret_cast<const void*>(offset));
      // Steps once per instance, not once per vertex.
      glVertexAttribDivisor(2 + a, 1);
      offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(b.gatherArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, b.visibleSlots.get());
    glEnableVertexAttribArray(0);
    glVertexAttribIPointer(0, 1, GL_UNSIGNED_INT, sizeof(uint32_t), nullptr);
    glBindVertexArray(0);

    glBindTexture(GL_TEXTURE_2D, b.records.get());
    // Integer textures can't be filtered, and the default minifying filter expects mipmaps.
    // Without GL_NEAREST the texture would be incomplete and its fetches would not return the
    // records.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return true;
}

void MeshPass::Grow(Batch& batch, const InstanceBatch& data) {
  // Doubling from the present height keeps reallocations rare: 600 records take a new texture from
  // 1 row to 2 and then to 4, which holds 1024.
  int rows = std::max(batch.rows, 1);
  while (rows * kRecordsPerRow < static_cast<int>(data.size())) rows *= 2;
  batch.rows = rows;
  glBindTexture(GL_TEXTURE_2D, batch.records.get());
  // New storage with undefined contents. The old records are gone, so the caller must send all the
  // rows again.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32UI, kTextureWidth, rows, 0, GL_RGBA_INTEGER,
               GL_UNSIGNED_INT, nullptr);
}

void MeshPass::Upload(InstanceStore& store) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int mesh = 0; mesh < kPrimitiveMeshCount; ++mesh) {
    InstanceBatch& data = store.batch(static_cast<PrimitiveMesh>(mesh));
    Batch& b = m_batches[static_cast<size_t>(mesh)];
    data.TakeDirtySlots(m_dirty);
    // Rounded up, so 600 records use 3 rows.
    const int usedRows = static_cast<int>((data.size() + kRecordsPerRow - 1) / kRecordsPerRow);
    bool everything = false;
    if (usedRows > b.rows) {
      Grow(b, data);
      everything = true;
    }
    // Nothing changed and the texture still fits, so this mesh costs no GL call.
    if (m_dirty.empty() && !everything) continue;
    glBindTexture(GL_TEXTURE_2D, b.records.get());

    // Whole rows of records go up, runs of dirty rows in one call each.
    std::vector<int>& rows = m_rows;
    rows.clear();
    if (everything) {
      for (int row = 0; row < usedRows; ++row) rows.push_back(row);
    } else {
      rows.reserve(m_dirty.size());
      // Slots that share a row repeat it. Slots 3, 700, 300 and 5 give rows 0, 2, 1, 0, which
      // sorting and unique turn into 0, 1, 2, ready to be joined into runs.
      for (const uint32_t slot : m_dirty) rows.push_back(static_cast<int>(slot) / kRecordsPerRow);
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    // Rounded down: of 600 records, rows 0 and 1 are full and row 2 holds the last 88.
    const int fullRows = static_cast<int>(data.size()) / kRecordsPerRow;
    size_t i = 0;
    while (i < rows.size()) {
      // Stretches the run over neighbouring full rows. It stops before the partly filled row,
      // where a full-width read would pass the end of the records. With rows 0, 1, 2 and two full
      // rows, one call sends rows 0 and 1 and the next pass sends row 2.
      size_t j = i;
      while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1 && rows[j + 1] < fullRows) ++j;
      const int first = rows[i];
      if (first < fullRows) {
        const int count = rows[j] - first + 1;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, kTextureWidth, count, GL_RGBA_INTEGER,
                        GL_UNSIGNED_INT,
                        data.records().data() + static_cast<size_t>(first) * kRecordsPerRow);
      } else {
        // The last, partly filled row goes through a padded copy.
        const size_t begin = static_cast<size_t>(first) * kRecordsPerRow;
        // The upload reads a full row of 256 records, so blank ones fill the space behind the real
        // ones.
        m_staging.assign(kRecordsPerRow, InstanceRecord{});
        std::copy(data.records().begin() + static_cast<std::ptrdiff_t>(begin), data.records().end(),
                  m_staging.begin());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, kTextureWidth, 1, GL_RGBA_INTEGER,
                        GL_UNSIGNED_INT, m_staging.data());
      }
      i = j + 1;
    }
  }
}

CameraCull& MeshPass::Cull(const InstanceStore& store, const CameraProjection& view,
                           uint64_t cameraKey, double& seconds) {
  // A linear search by key. A camera not seen before gets a new entry, and m_cullUsed grows in
  // step because both lists share their indices.
  size_t index = 0;
  while (index < m_culls.size() && m_culls[index].cameraKey != cameraKey) ++index;
  if (index == m_culls.size()) {
    m_culls.emplace_back();
    m_culls.back().cameraKey = cameraKey;
    m_cullUsed.push_back(false);
  }
  // Keeps this entry through the next ForgetUnusedCameras.
  m_cullUsed[index] = true;
  CameraCull& cull = m_culls[index];
  const auto start = std::chrono::steady_clock::now();
  // An exact comparison: the smallest change in position, angle, lens or aspect counts as a move
  // and culls all the meshes again.
  const bool cameraMoved = !cull.valid || cull.viewProjection != view.viewProjection;
  const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
  for (int mesh = 0; mesh < kPrimitiveMeshCount; ++mesh) {
    const InstanceBatch& data = store.batch(static_cast<PrimitiveMesh>(mesh));
    const auto m = static_cast<size_t>(mesh);
    // Same view and same bounds give the same answer, so the old list and its serial stay, and
    // Draw can tell that it need not send the slots again.
    if (!cameraMoved && cull.boundsVersion[m] == data.boundsVersion()) continue;
    data.Cull(frustum, cull.visible[m]);
    cull.boundsVersion[m] = data.boundsVersion();
    // Taken from a counter shared by the cameras and meshes, so a new list gets a new number even
    // if its contents happen to be equal.
    cull.serial[m] = m_nextSerial++;
  }
  cull.viewProjection = view.viewProjection;
  cull.valid = true;
  // Added and not assigned, so a caller can total several cameras in one variable.
  seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return cull;
}

void MeshPass::Invalidate() {
  // Keeps the entries but makes the next Cull for each camera test all meshes again. The new
  // serials then make Draw resend the slots and gather again.
  for (CameraCull& cull : m_culls) cull.valid = false;
}

void MeshPass::ForgetUnusedCameras() {
  // Runs backwards so that an erase shifts just the entries already handled. Both lists lose the
  // same index, which keeps them in step. Survivors have their mark cleared, so a camera must go
  // through Cull again before the next call or lose its entry.
  for (size_t i = m_culls.size(); i-- > 0;) {
    if (!m_cullUsed[i]) {
      m_culls.erase(m_culls.begin() + static_cast<std::ptrdiff_t>(i));
      m_cullUsed.erase(m_cullUsed.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      m_cullUsed[i] = false;
    }
  }
}

MeshPass::DrawResult MeshPass::Draw(const InstanceStore& store, const CameraCull& cull,
                                    const CameraProjection& view, const SceneLighting& lighting) {
  DrawResult result;
  const glm::vec3 eye = glm::vec3(glm::inverse(view.view)[3]);
  glActiveTexture(GL_TEXTURE0);
  for (int mesh = 0; mesh < kPrimitiveMeshCount; ++mesh) {
    Batch& b = m_batches[static_cast<size_t>(mesh)];
    const std::vector<uint32_t>& visible = cull.visible[static_cast<size_t>(mesh)];
    if (visible.empty()) continue;
    const uint64_t version = store.batch(static_cast<PrimitiveMesh>(mesh)).version();
    const uint64_t serial = cull.serial[static_cast<size_t>(mesh)];
    // The batch's buffers hold one camera's list at a time. Cameras that take turns therefore send
    // and gather again at each turn, while a lone camera with an unchanged list skips this.
    if (b.sentCamera != cull.cameraKey || b.sentSerial != serial) {
      const auto start = std::chrono::steady_clock::now();
      glBindBuffer(GL_ARRAY_BUFFER, b.visibleSlots.get());
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visible.size() * sizeof(uint32_t)),
                   visible.data(), GL_STREAM_DRAW);
      b.sentCamera = cull.cameraKey;
      b.sentSerial = serial;
      // The gathered data follows the slot list, so a new list must force a gather even when the
      // records are the same. UINT64_MAX serves as "nothing gathered".
      b.gatheredVersion = UINT64_MAX;
      result.uploadSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // When just the records have changed, the slot list stays on the GPU and this step alone runs
    // again.
    if (b.gatheredVersion != version) {
      const auto needed = static_cast<GLsizeiptr>(visible.size()) * kGatheredStride;
      glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, b.gathered.get());
      if (needed > b.gatheredCapacity) {
        // At least doubles, so slow growth seldom reallocates: 100 instances need 11200 bytes, and
        // one more makes it 22400 instead of 11312. It never shrinks.
        b.gatheredCapacity = std::max<GLsizeiptr>(needed, b.gatheredCapacity * 2);
        glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, b.gatheredCapacity, nullptr, GL_DYNAMIC_COPY);
      }
      glUseProgram(m_gather.get());
      glBindTexture(GL_TEXTURE_2D, b.records.get());
      glBindVertexArray(b.gatherArray.get());
      glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, b.gathered.get());
      // The vertex outputs are wanted and no pixels. Left on, this would also suppress the real
      // draw below, so it is switched off straight after the gather.
      glEnable(GL_RASTERIZER_DISCARD);
      glBeginTransformFeedback(GL_POINTS);
      // One point per visible slot, captured in list order, so instance i of the draw below is
      // slot visible[i].
      glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(visible.size()));
      glEndTransformFeedback();
      glDisable(GL_RASTERIZER_DISCARD);
      // Releases the feedback binding before the same buffer is read as instance attributes.
      glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
      b.gatheredVersion = version;
    }
    // Set for every mesh drawn, because a gather leaves its own program in use.
    glUseProgram(m_program.get());
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(m_towardsLight, 1, glm::value_ptr(lighting.towardsLight));
    glUniform3fv(m_lightColor, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(m_ambient, 1, glm::value_ptr(lighting.ambient));
    glUniform3fv(m_eye, 1, glm::value_ptr(eye));
    // Other meshes have no opposite faces to turn to, so for them the shader skips both the
    // turning and the hidden-face bits.
    glUniform1i(m_turnFaces, mesh == static_cast<int>(PrimitiveMesh::Cube) ? 1 : 0);
    glBindVertexArray(b.vertexArray.get());
    // The instance count must equal the number of gathered points; a larger one would read stale
    // or unallocated attributes.
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(visible.size()));
    result.instances += static_cast<int>(visible.size());
    ++result.drawCalls;
  }
  glBindVertexArray(0);
  return result;
}

}  // namespace engine::detail
