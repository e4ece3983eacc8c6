#include "engine/render/detail/mesh_pass.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/type_ptr.hpp>
#include <span>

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
// per vertex. The shared part reads a record and makes its normal matrix.
constexpr const char* kGatherCommon = R"(
precision highp float;
precision highp int;
precision highp usampler2D;
layout(location = 0) in uint aSlot;
uniform usampler2D uRecords;
out vec4 gRow0;
out vec4 gRow1;
out vec4 gRow2;

vec4 Unorm(uint v) {
  return vec4(uvec4(v, v >> 8u, v >> 16u, v >> 24u) & 0xffu) / 255.0;
}

// The record's colour, emission and hidden faces; the cofactor matrix in `toWorldNormal`
// turns normals right under any scale.
void ReadRecord(out vec3 color, out vec3 emission, out int hiddenFaces, out mat3 toWorldNormal) {
  int texel = int(aSlot) * 4;
  ivec2 at = ivec2(texel % 1024, texel / 1024);
  gRow0 = uintBitsToFloat(texelFetch(uRecords, at, 0));
  gRow1 = uintBitsToFloat(texelFetch(uRecords, at + ivec2(1, 0), 0));
  gRow2 = uintBitsToFloat(texelFetch(uRecords, at + ivec2(2, 0), 0));
  uvec4 colors = texelFetch(uRecords, at + ivec2(3, 0), 0);
  color = Unorm(colors.x).rgb;
  vec4 e = Unorm(colors.y);
  emission = e.rgb * (e.a * 4.0);
  hiddenFaces = int(colors.z);
  vec3 c0 = vec3(gRow0.x, gRow1.x, gRow2.x);
  vec3 c1 = vec3(gRow0.y, gRow1.y, gRow2.y);
  vec3 c2 = vec3(gRow0.z, gRow1.z, gRow2.z);
  toWorldNormal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
}
)";

// Any mesh: the normals are lit per vertex.
constexpr const char* kGatherShader = R"(
out vec3 gColor;
out vec3 gEmission;
out vec3 gNormal0;
out vec3 gNormal1;
out vec3 gNormal2;

void main() {
  int hiddenFaces;
  mat3 toWorldNormal;
  ReadRecord(gColor, gEmission, hiddenFaces, toWorldNormal);
  gNormal0 = toWorldNormal[0];
  gNormal1 = toWorldNormal[1];
  gNormal2 = toWorldNormal[2];
  gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

// The three-faced cube: each of its faces stands for itself or the face opposite, whichever
// the eye is outside of, and is flat, so the choice and the lit colour are made here once per
// cube for the camera and light of the draw. gSides holds per axis 1 (the positive face), -1
// (the face opposite) or 0 (hidden).
constexpr const char* kCubeGatherShader = R"(
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
out vec3 gColor0;
out vec3 gColor1;
out vec3 gColor2;
out vec3 gSides;

vec3 color;
vec3 emission;
int hiddenFaces;
mat3 toWorldNormal;

// Bits of `hiddenFaces` in the order +x, -x, +y, -y, +z, -z.
float Side(int axis, out vec3 lit) {
  vec3 normal = vec3(0.0);
  normal[axis] = 1.0;
  vec4 centre = vec4(normal * 0.5, 1.0);
  vec3 world = vec3(dot(gRow0, centre), dot(gRow1, centre), dot(gRow2, centre));
  float side = 1.0;
  if (dot(toWorldNormal * normal, uEye - world) < 0.0) {
    normal = -normal;
    side = -1.0;
  }
  vec3 n = normalize(toWorldNormal * normal);
  float diffuse = max(dot(n, uTowardsLight), 0.0);
  lit = color * (uAmbient + uLightColor * diffuse) + emission;
  int bit = axis * 2 + (side < 0.0 ? 1 : 0);
  return ((hiddenFaces >> bit) & 1) != 0 ? 0.0 : side;
}

void main() {
  ReadRecord(color, emission, hiddenFaces, toWorldNormal);
  gSides = vec3(Side(0, gColor0), Side(1, gColor1), Side(2, gColor2));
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
uniform mat4 uViewProjection;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vColor;

void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  float diffuse = max(dot(n, uTowardsLight), 0.0);
  vColor = aColor * (uAmbient + uLightColor * diffuse) + aEmission;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The three-faced cube with its sides and colours chosen in the gather: a vertex only turns
// with its face (mirroring the face's axis and swapping the other two is a rotation, so the
// turned face keeps its winding) or goes nowhere with a hidden one.
constexpr const char* kCubeVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec3 aColor0;
layout(location = 6) in vec3 aColor1;
layout(location = 7) in vec3 aColor2;
layout(location = 8) in vec3 aSides;
uniform mat4 uViewProjection;
out vec3 vColor;

// Far outside the clip volume: all corners of a hidden face go here, so its triangles have no
// area and are dropped before any pixel work.
const vec4 kNowhere = vec4(2.0, 2.0, 2.0, 1.0);

void main() {
  // The normal is one of the positive axes.
  float side = dot(aSides, aNormal);
  if (side == 0.0) {
    vColor = vec3(0.0);
    gl_Position = kNowhere;
    return;
  }
  vec3 local = aPosition;
  if (side < 0.0) {
    local = aNormal.x > 0.5 ? vec3(-local.x, local.z, local.y)
          : aNormal.y > 0.5 ? vec3(local.z, -local.y, local.x)
                            : vec3(local.y, local.x, -local.z);
  }
  vec4 p = vec4(local, 1.0);
  vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
  vColor = aNormal.x > 0.5 ? aColor0 : aNormal.y > 0.5 ? aColor1 : aColor2;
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

// The gathered instance attributes after the three matrix rows: colour, emission and the
// normal matrix for any mesh; the three face colours and the sides for the cube.
constexpr GLint kGatheredSizes[] = {4, 4, 4, 3, 3, 3, 3, 3};
constexpr GLint kCubeGatheredSizes[] = {4, 4, 4, 3, 3, 3, 3};

template <size_t N>
constexpr GLsizei StrideOf(const GLint (&sizes)[N]) {
  GLsizei floats = 0;
  for (const GLint size : sizes) floats += size;
  return floats * static_cast<GLsizei>(sizeof(float));
}

GlProgram BuildGather(const char* body, std::initializer_list<const char*> captured,
                      std::string& error) {
  const std::string source = std::string(kGatherCommon) + body;
  GlProgram program = BuildProgram(source, kNothingShader, error, captured);
  if (program) {
    glUseProgram(program.get());
    glUniform1i(glGetUniformLocation(program.get(), "uRecords"), 0);
  }
  return program;
}

bool SameLighting(const SceneLighting& a, const SceneLighting& b) {
  return a.towardsLight == b.towardsLight && a.lightColor == b.lightColor && a.ambient == b.ambient;
}

}  // namespace

void MeshPass::LightingUniforms::Find(GLuint program) {
  towardsLight = glGetUniformLocation(program, "uTowardsLight");
  lightColor = glGetUniformLocation(program, "uLightColor");
  ambient = glGetUniformLocation(program, "uAmbient");
}

void MeshPass::LightingUniforms::Set(const SceneLighting& lighting) const {
  glUniform3fv(towardsLight, 1, glm::value_ptr(lighting.towardsLight));
  glUniform3fv(lightColor, 1, glm::value_ptr(lighting.lightColor));
  glUniform3fv(ambient, 1, glm::value_ptr(lighting.ambient));
}

bool MeshPass::Init(std::string& error) {
  m_program = BuildProgram(kVertexShader, kFragmentShader, error);
  if (!m_program) return false;
  m_cubeProgram = BuildProgram(kCubeVertexShader, kFragmentShader, error);
  if (!m_cubeProgram) return false;
  m_gather = BuildGather(
      kGatherShader,
      {"gRow0", "gRow1", "gRow2", "gColor", "gEmission", "gNormal0", "gNormal1", "gNormal2"},
      error);
  if (!m_gather) return false;
  m_cubeGather =
      BuildGather(kCubeGatherShader,
                  {"gRow0", "gRow1", "gRow2", "gColor0", "gColor1", "gColor2", "gSides"}, error);
  if (!m_cubeGather) return false;
  m_viewProjection = glGetUniformLocation(m_program.get(), "uViewProjection");
  m_lighting.Find(m_program.get());
  m_cubeViewProjection = glGetUniformLocation(m_cubeProgram.get(), "uViewProjection");
  m_cubeLighting.Find(m_cubeGather.get());
  m_cubeEye = glGetUniformLocation(m_cubeGather.get(), "uEye");
  const MeshData threeFacedCube = ThreeFacedCube();

  for (int mesh = 0; mesh < kPrimitiveMeshCount; ++mesh) {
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, b.gathered.get());
    const bool cube = mesh == static_cast<int>(PrimitiveMesh::Cube);
    const std::span<const GLint> sizes =
        cube ? std::span<const GLint>(kCubeGatheredSizes) : std::span<const GLint>(kGatheredSizes);
    b.gatheredStride = cube ? StrideOf(kCubeGatheredSizes) : StrideOf(kGatheredSizes);
    size_t offset = 0;
    for (size_t a = 0; a < sizes.size(); ++a) {
      const auto location = static_cast<GLuint>(2 + a);
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, sizes[a], GL_FLOAT, GL_FALSE, b.gatheredStride,
                            reinterpret_cast<const void*>(offset));
      glVertexAttribDivisor(location, 1);
      offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(b.gatherArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, b.visibleSlots.get());
    glEnableVertexAttribArray(0);
    glVertexAttribIPointer(0, 1, GL_UNSIGNED_INT, sizeof(uint32_t), nullptr);
    glBindVertexArray(0);

    glBindTexture(GL_TEXTURE_2D, b.records.get());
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
    if (b.sentCamera != cull.cameraKey || b.sentSerial != serial) {
      const auto start = std::chrono::steady_clock::now();
      glBindBuffer(GL_ARRAY_BUFFER, b.visibleSlots.get());
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visible.size() * sizeof(uint32_t)),
                   visible.data(), GL_STREAM_DRAW);
      b.sentCamera = cull.cameraKey;
      b.sentSerial = serial;
      b.gatheredVersion = UINT64_MAX;
      result.uploadSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const bool cube = mesh == static_cast<int>(PrimitiveMesh::Cube);
    // The cube's gather lights its faces and turns them to the eye.
    if (cube && (b.gatheredEye != eye || !SameLighting(b.gatheredLighting, lighting))) {
      b.gatheredVersion = UINT64_MAX;
    }
    if (b.gatheredVersion != version) {
      const auto needed = static_cast<GLsizeiptr>(visible.size()) * b.gatheredStride;
      glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, b.gathered.get());
      if (needed > b.gatheredCapacity) {
        b.gatheredCapacity = std::max<GLsizeiptr>(needed, b.gatheredCapacity * 2);
        glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, b.gatheredCapacity, nullptr, GL_DYNAMIC_COPY);
      }
      glUseProgram(cube ? m_cubeGather.get() : m_gather.get());
      if (cube) {
        m_cubeLighting.Set(lighting);
        glUniform3fv(m_cubeEye, 1, glm::value_ptr(eye));
        b.gatheredEye = eye;
        b.gatheredLighting = lighting;
      }
      glBindTexture(GL_TEXTURE_2D, b.records.get());
      glBindVertexArray(b.gatherArray.get());
      glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, b.gathered.get());
      glEnable(GL_RASTERIZER_DISCARD);
      glBeginTransformFeedback(GL_POINTS);
      glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(visible.size()));
      glEndTransformFeedback();
      glDisable(GL_RASTERIZER_DISCARD);
      glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
      b.gatheredVersion = version;
    }
    if (cube) {
      glUseProgram(m_cubeProgram.get());
      glUniformMatrix4fv(m_cubeViewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    } else {
      glUseProgram(m_program.get());
      glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
      m_lighting.Set(lighting);
    }
    glBindVertexArray(b.vertexArray.get());
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(visible.size()));
    result.instances += static_cast<int>(visible.size());
    ++result.drawCalls;
  }
  glBindVertexArray(0);
  return result;
}

}  // namespace engine::detail
