/*
 * Checks where a camera that trails the driven vehicle places itself, how it eases to a new place
 * and when it jumps there instead. The fixture makes a vehicle facing +x and a camera 6 behind and
 * 2 up; tests move the vehicle or change the settings, run frames and compare the camera with the
 * expected point. Easing applies to changed settings between frames, while a reset or switching
 * the camera on takes effect at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/FollowCamera.h"

namespace engine {
namespace {

void expectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
  EXPECT_LT(distance(actual, expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// The vehicle's controller is enabled on creation, which makes it the driven one that the camera
// follows.
class FollowCameraTest : public test::EngineTest {
 protected:
  FollowCameraTest() {
    // A vehicle facing +x; no body, so nothing but the test moves it.
    vehicle_ = &engine_.createObject("Excavator");
    vehicle_->transform().setPosition({10, 0, 5});
    vehicle_->transform().setEulerAngles({0, 90, 0});
    car_ = &vehicle_->addComponent<CarController>();
    camera_ = &engine_.createObject("DriveCamera").addComponent<FollowCamera>();
    camera_->distance = 6;
    camera_->height = 2;
  }
  Vector3 cameraAt() const { return camera_->transform().position(); }
  /// Where the camera belongs for the vehicle's pose and the camera's settings.
  Vector3 behind() const {
    const Vector3 v = vehicle_->transform().position();
    const Vector3 heading = vehicle_->transform().forward();
    // The height is added along world y, so it does not follow a tilt of the vehicle, while the
    // distance runs against the heading.
    return v - heading * camera_->distance + Vector3{0, camera_->height, 0};
  }

  SceneObject* vehicle_ = nullptr;
  CarController* car_ = nullptr;
  FollowCamera* camera_ = nullptr;
};

TEST_F(FollowCameraTest, StartsBehindTheVehicleLookingAtIt) {
  frames(1);
  // The vehicle is at x = 10 and faces +x, so 6 behind is x = 4.
  expectNear(cameraAt(), {4, 2, 5}, 1e-4f, "6 behind, 2 up");
  const Vector3 look = Vector3{10, camera_->lookHeight, 5} - cameraAt();
  expectNear(camera_->transform().forward(), look / look.length(), 1e-4f, "looks at the vehicle");
}

TEST_F(FollowCameraTest, SettlesSmoothlyAtANewDistanceAndHeight) {
  frames(1);
  camera_->distance = 11;
  camera_->height = 5;
  frames(1);
  // The target is now (-1, 5, 5), about 5.8 from the old place at (4, 2, 5). After one frame the
  // camera must have moved, yet still be more than 1 away.
  const float gap = distance(cameraAt(), behind());
  EXPECT_GT(gap, 1.0f) << "eases rather than jumps";
  EXPECT_LT(gap, distance(Vector3{4, 2, 5}, behind()));
  frames(180);
  expectNear(cameraAt(), {-1, 5, 5}, 0.01f, "settled 11 behind, 5 up");
}

TEST_F(FollowCameraTest, EasingDoesNotDependOnTheFrameRate) {
  frames(1);
  camera_->distance = 12;
  frames(30, 1.0 / 30);
  const Vector3 at30 = cameraAt();
  // Returns the camera to the same starting point as the first run: the reset snaps it to distance
  // 6, and 12 is set again before the frames. Without this the second run would start where the
  // first had ended.
  camera_->distance = 6;
  camera_->reset();
  camera_->distance = 12;
  frames(120, 1.0 / 120);
  expectNear(cameraAt(), at30, 1e-3f, "one second at 30 and at 120 frames per second");
}

TEST_F(FollowCameraTest, ResetSnapsBehindTheVehicleAtOnce) {
  frames(1);
  vehicle_->transform().setPosition({-40, 3, 20});
  vehicle_->transform().setEulerAngles({0, 180, 0});  // facing -z
  camera_->distance = 13;
  camera_->height = 4;
  camera_->reset();
  // Facing -z, behind means +z: 20 + 13 = 33, and 3 + 4 = 7 for the height. No frame has run since
  // the reset.
  expectNear(cameraAt(), {-40, 7, 33}, 1e-4f, "13 behind, 4 up, at once");
  frames(1);
  expectNear(cameraAt(), {-40, 7, 33}, 1e-4f, "and stays");
}

TEST_F(FollowCameraTest, SwitchedOnAgainItIsBehindTheVehicleAtOnce) {
  frames(1);
  camera_->sceneObject().setActive(false);  // a cut-scene camera takes over
  vehicle_->transform().setPosition({-40, 0, 20});
  frames(10);
  camera_->sceneObject().setActive(true);
  // No frame has run since the camera was switched on, so the switch itself has to place it.
  expectNear(cameraAt(), behind(), 1e-4f, "placed for the frame drawn next");
  // Handed over to another vehicle in the same step that switched the camera on.
  auto& other = engine_.createObject("Loader");
  other.transform().setPosition({30, 0, -30});
  other.addComponent<CarController>();
  // The new controller was enabled last, and disabling the old one leaves it as the sole
  // candidate. No frame lies between the switch-on and this handover.
  car_->setEnabled(false);
  frames(1);
  expectNear(cameraAt(), Vector3{30, 2, -36}, 1e-4f, "behind the new vehicle, no swoop");
}

TEST_F(FollowCameraTest, WithNoVehicleDrivenItStaysPut) {
  frames(1);
  const Vector3 before = cameraAt();
  car_->setEnabled(false);
  vehicle_->transform().setPosition({50, 0, 50});
  frames(30);
  // A reset without a driven vehicle must leave the camera where it is, hence the exact
  // comparison.
  camera_->reset();
  EXPECT_EQ(cameraAt(), before);
  car_->setEnabled(true);
  // Invoked by name with no delay, and carried out by the time the next frame has finished.
  camera_->invoke("reset", 0);
  frames(1);
  expectNear(cameraAt(), behind(), 1e-4f, "reset as a scene operation");
}

}  // namespace
}  // namespace engine
