/*
 * Draws the skinned character model and checks that its material slots and joint poses reach the
 * picture. The tests take a joint's Transform, project a point near it with WorldToScreenPoint and
 * read the pixel there, so the expected positions follow the skeleton instead of fixed
 * coordinates. SetModel must come before the joint lookups, since it is what puts the joints under
 * the player.
 */
#include "RenderFixture.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace bh::test {
namespace {

// The character seen from the front: each slot's colour shows where its joint is drawn.
TEST_F(GlTest, ThreeMaterialSlotsShowThreeColours) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1), 128);
  cam->transform()->SetPosition(vec3(0, 1, -4));
  GameObject* player = engine->CreateGameObject("Player");
  player->transform()->SetEulerAngles(vec3(0, 180, 0));  // face the camera
  auto* smr = player->AddComponent<SkinnedMeshRenderer>();
  smr->SetModel(engine->resources().Load<Model>("Models/Character"));
  smr->SetMaterials({Material::Create(vec4(1, 0, 0, 1), true), Material::Create(vec4(0, 1, 0, 1), true),
                     Material::Create(vec4(0, 0, 1, 1), true)});
  engine->Step(1.0f / 60);
  auto img = cam->targetTexture->ReadPixels();
  auto at = [&](const char* joint, vec3 offset) {
    Transform* t = player->transform()->Find(joint);
    EXPECT_NE(t, nullptr) << joint;
    vec3 p = cam->WorldToScreenPoint(t->TransformPoint(offset));
    // Screen y counts up and image rows count down: in this 128-pixel picture y = 100 is row 27.
    return img->PixelAt(int(p.x), img->height - 1 - int(p.y));
  };
  EXPECT_EQ(at("Hips/LegL", vec3(0, -0.4f, 0)), Rgba(255, 0, 0));
  EXPECT_EQ(at("Hips/Spine", vec3(0, 0.3f, 0)), Rgba(0, 255, 0));
  EXPECT_EQ(at("Hips/Spine/Neck/Head", vec3(0, 0.22f, 0)), Rgba(0, 0, 255));
}

TEST_F(GlTest, SkinnedArmFollowsItsJoint) {
  Camera* cam = MakeCamera(vec4(0, 0, 0, 1), 128);
  cam->transform()->SetPosition(vec3(0, 1.4f, -4));
  GameObject* player = engine->CreateGameObject("Player");
  auto* smr = player->AddComponent<SkinnedMeshRenderer>();
  smr->SetModel(engine->resources().Load<Model>("Models/Character"));
  smr->SetMaterials({Material::Create(vec4(1, 0, 0, 1), true), Material::Create(vec4(0, 1, 0, 1), true),
                     Material::Create(vec4(0, 0, 1, 1), true)});
  Transform* arm = player->transform()->Find("Hips/Spine/ArmR");
  ASSERT_NE(arm, nullptr);
  // The joint is the pivot and stays put, so this point can be worked out before the turn.
  vec3 raisedTip = arm->position() + vec3(0.5f, 0, 0);  // where the hand goes once the arm points sideways
  vec3 p = cam->WorldToScreenPoint(raisedTip);
  // Black first shows that nothing else covers the pixel.
  EXPECT_EQ(PixelAfterFrame(cam, int(p.x), int(p.y)), Rgba(0, 0, 0));
  // A quarter turn about Z takes the hanging arm from -Y to +X.
  arm->SetLocalEulerAngles(vec3(0, 0, 90));
  EXPECT_EQ(PixelAfterFrame(cam, int(p.x), int(p.y)), Rgba(0, 255, 0));
}

}  // namespace
}  // namespace bh::test
