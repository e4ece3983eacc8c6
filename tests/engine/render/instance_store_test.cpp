#include "engine/render/instance_store.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera_projection.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

MeshDrawer* MakeCube(glm::vec3 at, Transform* parent = nullptr) {
  auto* object = CreateSceneObject("Cube", parent);
  object->transform().SetLocalPosition(at);
  return object->AddComponent<MeshDrawer>();
}

// The record stores its transform by rows, so the translation is the last element of each: a cube
// at (3, 5, 0) has 3, 5 and 0 there.
glm::vec3 PositionOf(const InstanceRecord& r) {
  return {r.rows[0][3], r.rows[1][3], r.rows[2][3]};
}

// Every enabled renderer has exactly one record, in the batch of its mesh, that matches its
// transform and colour; no batch holds anything else.
void ExpectStoreMatchesScene(const InstanceStore& store) {
  std::map<PrimitiveMesh, std::multimap<uint32_t, glm::vec3>> expected;
  for (MeshDrawer* r : MeshDrawer::enabledRenderers()) {
    const Color c = r->material.color();
    const uint32_t packed = static_cast<uint32_t>(std::lround(c.r * 255)) |
                            static_cast<uint32_t>(std::lround(c.g * 255)) << 8 |
                            static_cast<uint32_t>(std::lround(c.b * 255)) << 16 |
                            static_cast<uint32_t>(std::lround(c.a * 255)) << 24;
    expected[r->mesh].emplace(packed, r->transform().position());
  }
  size_t total = 0;
  for (int m = 0; m < kPrimitiveMeshCount; ++m) {
    const auto mesh = static_cast<PrimitiveMesh>(m);
    const InstanceBatch& batch = store.batch(mesh);
    total += batch.size();
    auto& want = expected[mesh];
    ASSERT_EQ(batch.size(), want.size()) << "mesh " << m;
    for (size_t slot = 0; slot < batch.size(); ++slot) {
      const InstanceRecord& record = batch.records()[slot];
      auto [begin, end] = want.equal_range(record.color);
      auto match = std::find_if(begin, end, [&](const auto& entry) {
        return glm::all(glm::epsilonEqual(entry.second, PositionOf(record), 1e-4f));
      });
      ASSERT_NE(match, end) << "slot " << slot << " of mesh " << m << " matches no renderer";
      EXPECT_TRUE(
          glm::all(glm::epsilonEqual(glm::vec3(batch.bounds()[slot]), PositionOf(record), 1e-4f)));
      want.erase(match);
    }
  }
  EXPECT_EQ(total, MeshDrawer::enabledRenderers().size());
}

TEST(InstanceStore, ARestingSceneWritesNothingAfterTheFirstSync) {
  Runtime runtime;
  for (int i = 0; i < 200; ++i) MakeCube({i * 1.0f, 0, 0});
  InstanceStore store;
  const InstanceSyncStats first = store.Sync();
  EXPECT_EQ(first.added, 200);
  std::vector<uint32_t> dirty;
  store.batch(PrimitiveMesh::Cube).TakeDirtySlots(dirty);
  EXPECT_EQ(dirty.size(), 200u);
  // Read after the drain, so the comparison below covers just what the second round does.
  const uint64_t version = store.batch(PrimitiveMesh::Cube).version();

  // A whole frame in which nothing moves must not make the transforms look changed to the next
  // Sync.
  runtime.Frame();
  InstanceSyncStats second = store.Sync();
  store.RefreshAllMaterials(second);
  EXPECT_EQ(second.added + second.removed + second.moved + second.recoloured, 0);
  EXPECT_TRUE(store.batch(PrimitiveMesh::Cube).dirtySlots().empty());
  EXPECT_EQ(store.batch(PrimitiveMesh::Cube).version(), version);
  ExpectStoreMatchesScene(store);
}

TEST(InstanceStore, OnlyTheRenderersThatMovedOrChangedColourAreRewritten) {
  Runtime runtime;
  std::vector<MeshDrawer*> cubes;
  for (int i = 0; i < 100; ++i) cubes.push_back(MakeCube({i * 1.0f, 0, 0}));
  InstanceStore store;
  store.Sync();
  std::vector<uint32_t> dirty;
  store.batch(PrimitiveMesh::Cube).TakeDirtySlots(dirty);

  cubes[3]->transform().SetPosition({3, 5, 0});
  cubes[40]->transform().SetLocalScale(glm::vec3(2.0f));
  cubes[41]->transform().SetLocalScale(glm::vec3(1.0f));  // the same value still counts as a move
  cubes[70]->material.SetColor({1, 0, 0, 1});
  InstanceSyncStats stats = store.Sync();
  store.RefreshAllMaterials(stats);
  EXPECT_EQ(stats.moved, 3);
  EXPECT_EQ(stats.recoloured, 1);
  store.batch(PrimitiveMesh::Cube).TakeDirtySlots(dirty);
  EXPECT_EQ(dirty.size(), 4u);
  ExpectStoreMatchesScene(store);
  // The grown cube's bounding sphere grew with it.
  const auto& bounds = store.batch(PrimitiveMesh::Cube).bounds();
  EXPECT_TRUE(std::any_of(bounds.begin(), bounds.end(), [](const glm::vec4& b) {
    return std::abs(b.w - 2.0f * PrimitiveMeshData(PrimitiveMesh::Cube).boundingRadius) < 1e-4f;
  }));
}

TEST(InstanceStore, ARenderersHiddenFacesReachItsRecordAndOnlyAChangeRewritesIt) {
  Runtime runtime;
  std::vector<MeshDrawer*> cubes;
  for (int i = 0; i < 10; ++i) cubes.push_back(MakeCube({i * 1.0f, 0, 0}));
  cubes[4]->hiddenFaces = kFacePlusX | kFaceMinusY;
  InstanceStore store;
  store.Sync();
  std::vector<uint32_t> dirty;
  InstanceBatch& batch = store.batch(PrimitiveMesh::Cube);
  batch.TakeDirtySlots(dirty);
  auto recordOf = [&](int i) {
    for (const InstanceRecord& r : batch.records()) {
      if (PositionOf(r).x == static_cast<float>(i)) return r;
    }
    ADD_FAILURE() << "no record for cube " << i;
    return InstanceRecord{};
  };
  EXPECT_EQ(recordOf(4).hiddenFaces, uint32_t{kFacePlusX | kFaceMinusY});
  EXPECT_EQ(recordOf(5).hiddenFaces, 0u);

  cubes[4]->hiddenFaces = 0;
  cubes[7]->hiddenFaces = kAllCubeFaces;
  InstanceSyncStats stats = store.Sync();
  store.RefreshAllMaterials(stats);
  EXPECT_EQ(stats.recoloured, 2);
  batch.TakeDirtySlots(dirty);
  EXPECT_EQ(dirty.size(), 2u);
  EXPECT_EQ(recordOf(4).hiddenFaces, 0u);
  EXPECT_EQ(recordOf(7).hiddenFaces, uint32_t{kAllCubeFaces});

  stats = store.Sync();
  store.RefreshAllMaterials(stats);
  EXPECT_EQ(stats.recoloured, 0);
}

TEST(InstanceStore, MovingAParentRewritesTheRenderersBeneathIt) {
  Runtime runtime;
  auto* group = CreateSceneObject("Group");
  for (int i = 0; i < 10; ++i) MakeCube({i * 1.0f, 0, 0}, &group->transform());
  MakeCube({0, 0, 50});
  InstanceStore store;
  store.Sync();
  group->transform().SetPosition({0, 0, 10});
  EXPECT_EQ(store.Sync().moved, 10);
  ExpectStoreMatchesScene(store);
}

TEST(InstanceStore, DisabledDestroyedAndReMeshedRenderersLeaveTheirBatchesDense) {
  Runtime runtime;
  std::vector<MeshDrawer*> cubes;
  for (int i = 0; i < 20; ++i) cubes.push_back(MakeCube({i * 1.0f, 0, 0}));
  InstanceStore store;
  store.Sync();

  cubes[0]->SetEnabled(false);
  cubes[5]->object().SetActive(false);
  Destroy(&cubes[9]->object());
  cubes[12]->mesh = PrimitiveMesh::Sphere;
  runtime.Frame();  // the destruction happens at the end of the frame
  InstanceSyncStats stats = store.Sync();
  store.RefreshAllMaterials(stats);
  EXPECT_EQ(stats.removed, 3);
  EXPECT_EQ(store.batch(PrimitiveMesh::Cube).size(), 16u);
  EXPECT_EQ(store.batch(PrimitiveMesh::Sphere).size(), 1u);
  ExpectStoreMatchesScene(store);

  // A disabled renderer's object moving costs nothing; enabling it again brings it back moved.
  cubes[5]->transform().SetPosition({-5, 0, 0});
  EXPECT_EQ(store.Sync().moved, 0);
  cubes[5]->object().SetActive(true);
  cubes[0]->SetEnabled(true);
  EXPECT_EQ(store.Sync().added, 2);
  ExpectStoreMatchesScene(store);
}

TEST(InstanceStore, StaysTrueToTheSceneThroughRandomChanges) {
  Runtime runtime;
  std::mt19937 random(1234);
  std::vector<Ref<MeshDrawer>> renderers;
  InstanceStore store;
  auto pick = [&]() -> MeshDrawer* {
    if (renderers.empty()) return nullptr;
    return renderers[random() % renderers.size()].Get();
  };
  for (int frame = 0; frame < 300; ++frame) {
    SCOPED_TRACE(frame);
    const int changes = static_cast<int>(random() % 12);
    for (int c = 0; c < changes; ++c) {
      MeshDrawer* r = pick();
      switch (random() % 8) {
        case 0:
        case 1:
          renderers.emplace_back(MakeCube({static_cast<float>(random() % 100), 0, 0}));
          break;
        case 2:
          if (r) Destroy(&r->object());
          break;
        case 3:
          if (r) r->SetEnabled(!r->enabled());
          break;
        case 4:
          if (r) r->transform().SetPosition({static_cast<float>(random() % 50), 1, 2});
          break;
        case 5:
          if (r) r->material.SetColor({(random() % 256) / 255.0f, 0.5f, 0.25f, 1.0f});
          break;
        case 6:
          if (r) r->mesh = static_cast<PrimitiveMesh>(random() % kPrimitiveMeshCount);
          break;
        case 7:
          if (r) r->object().SetActive(!r->object().activeSelf());
          break;
      }
    }
    if (frame % 3 == 0) runtime.Frame();
    InstanceSyncStats stats = store.Sync();
    store.RefreshAllMaterials(stats);
    ExpectStoreMatchesScene(store);
    if (HasFatalFailure()) return;
    std::erase_if(renderers, [](const Ref<MeshDrawer>& ref) { return !ref; });
  }
}

TEST(InstanceStore, AMaterialOutOfViewIsLookedAtOnlyOnceItIsInView) {
  Runtime runtime;
  MeshDrawer* seen = MakeCube({0, 0, 0});
  MeshDrawer* unseen = MakeCube({50, 0, 0});
  InstanceStore store;
  store.Sync();
  seen->material.SetColor({1, 0, 0, 1});
  unseen->material.SetColor({0, 0, 1, 1});
  unseen->mesh = PrimitiveMesh::Sphere;
  InstanceSyncStats stats = store.Sync();
  const InstanceBatch& cubes = store.batch(PrimitiveMesh::Cube);
  auto slotAt = [&](float x) {
    for (uint32_t slot = 0; slot < cubes.size(); ++slot) {
      if (cubes.bounds()[slot].x == x) return slot;
    }
    return UINT32_MAX;
  };
  EXPECT_FALSE(store.RefreshMaterials(PrimitiveMesh::Cube, {slotAt(0)}, stats));
  EXPECT_EQ(stats.recoloured, 1);
  EXPECT_EQ(cubes.records()[slotAt(0)].color, 0xff0000ffu);
  // Still a white cube record: nothing looked at it.
  EXPECT_EQ(cubes.records()[slotAt(50)].color, 0xffffffffu);
  // Once in view its mesh change moves it to the sphere batch.
  EXPECT_TRUE(store.RefreshMaterials(PrimitiveMesh::Cube, {slotAt(50)}, stats));
  EXPECT_EQ(store.batch(PrimitiveMesh::Sphere).size(), 1u);
  ExpectStoreMatchesScene(store);
}

TEST(InstanceStore, AnInterpolatedBodyIsDrawnAtThePoseItShowsEachFrame) {
  Runtime runtime;
  MeshDrawer* renderer = MakeCube({0, 0, 0});
  renderer->object().AddComponent<BoxCollider>();
  auto* body = renderer->object().AddComponent<RigidBody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  body->SetInterpolate(true);
  InstanceStore store;
  float last = -1.0f;
  for (int frame = 0; frame < 30; ++frame) {
    runtime.Frame();
    const InstanceSyncStats stats = store.Sync();
    const float x = store.batch(PrimitiveMesh::Cube).records()[0].rows[0][3];
    EXPECT_FLOAT_EQ(x, renderer->transform().position().x) << "frame " << frame;
    // 1/60 s frames over 1/50 s steps: the shown pose, and so the record, moves every frame.
    if (frame > 3) {
      EXPECT_EQ(stats.moved, 1) << "frame " << frame;
      EXPECT_GT(x, last) << "frame " << frame;
    }
    last = x;
  }
}

TEST(InstanceBatch, CullingKeepsWhatTheCameraSees) {
  Runtime runtime;
  MakeCube({0, 0, 10});     // ahead
  MakeCube({0, 0, -10});    // behind
  MakeCube({100, 0, 10});   // far off to the side
  MakeCube({0, 0, 2000});   // beyond the far plane
  // At z 10 a 60 degree view is 10 * tan(30°) = 5.77 wide to each side, so this centre lies about
  // 0.13 outside and the cube is kept for its size alone.
  MakeCube({5.9f, 0, 10});  // just outside the edge, but its corner reaches in
  InstanceStore store;
  store.Sync();
  CameraProjection view;
  view.screenSize = {100, 100};
  view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 1000.0f);
  // With no view matrix the camera sits at the origin and looks along +z.
  view.viewProjection = view.projection;
  std::vector<uint32_t> visible;
  store.batch(PrimitiveMesh::Cube).Cull(Frustum::FromViewProjection(view.viewProjection), visible);
  std::vector<float> xs;
  for (uint32_t slot : visible) xs.push_back(store.batch(PrimitiveMesh::Cube).bounds()[slot].x);
  // Sorted so that the comparison does not depend on the order in which slots are reported.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{0.0f, 5.9f}));
}

}  // namespace
}  // namespace engine
