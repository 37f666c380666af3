/*
 * Checks how a tap on the screen becomes an OnMouseDown call. HandleTap gets a ray from the
 * engine's screenRay function, casts it, and returns whether the tap was consumed. The fixture
 * replaces screenRay, so a tap at (0, 1) looks straight at the panels.
 */
#include "PhysicsTestBase.h"

namespace bh::test {

namespace {
struct Clicks : Component {
  int downs = 0;
  void OnMouseDown() override { ++downs; }
};
}  // namespace

class TapTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // A camera at z = -12 looking along +z; screen x/y offset the ray sideways.
    engine->screenRay = [](vec2 p) -> std::optional<Ray> { return Ray{vec3(p.x, p.y, -12), vec3(0, 0, 1)}; };
  }
};

TEST_F(TapTest, TapOnAColliderCallsOnMouseDownOnItsObject) {
  auto* near = engine->Find("NearPanel")->AddComponent<Clicks>();
  auto* ignored = engine->Find("IgnoredPanel")->AddComponent<Clicks>();
  EXPECT_TRUE(physics->HandleTap(vec2(0, 1)));
  EXPECT_EQ(near->downs, 1);
  EXPECT_EQ(ignored->downs, 0);
  EXPECT_EQ(physics->tapPriority(), 50);
}

TEST_F(TapTest, TapOnNothingIsNotConsumed) { EXPECT_FALSE(physics->HandleTap(vec2(0, 40))); }

TEST_F(TapTest, NoScreenRayMeansNoHit) {
  engine->screenRay = nullptr;
  EXPECT_FALSE(physics->HandleTap(vec2(0, 1)));
  // A function that yields no ray must end the same way as having no function at all.
  engine->screenRay = [](vec2) -> std::optional<Ray> { return std::nullopt; };
  EXPECT_FALSE(physics->HandleTap(vec2(0, 1)));
}

TEST_F(TapTest, DisabledComponentsAreNotCalled) {
  auto* near = engine->Find("NearPanel")->AddComponent<Clicks>();
  near->SetEnabled(false);
  // The collider still consumes the tap; only the call to the disabled component is left out.
  EXPECT_TRUE(physics->HandleTap(vec2(0, 1)));
  EXPECT_EQ(near->downs, 0);
}

}  // namespace bh::test
