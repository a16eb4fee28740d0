/*
 * Drives a loader's arms and bucket from one stick and plays sounds for the movement. Each frame
 * update() stores the stick in hingeInput and runs the four rows of the joint table, which add to
 * the angle members and write them to the scene objects. fixedUpdate() reads the same hingeInput
 * on its own clock, so it works with whatever update() stored last. The flags end and pause
 * remember between physics steps which loop still has to be stopped.
 */
#include "rigs/EarthMoverControllar.h"

#include "engine/core/Engine.h"
#include "engine/joystick/JoystickKit.h"

namespace game {

namespace {
// Inclusive: a reading of exactly 0.7 counts as pushed, for the rows and for the sound alike.
constexpr float kPushed = 0.7f;
// The bucket tips down on a light push and back only on a strong one.
constexpr float kLightPush = 0.2f;
}  // namespace

const engine::ComponentType& EarthMoverControllar::componentType() {
  using M = EarthMoverControllar;
  // The running angles are not registered as fields; start() sets them.
  static const engine::ComponentType type = engine::ComponentType::define<M>("EarthMoverControllar")
                                                .base(engine::Script::componentType())
                                                .field("speed", &M::speed)
                                                .field("arms", &M::arms)
                                                .field("armsShafits", &M::armsShafits)
                                                .field("armsHolder", &M::armsHolder)
                                                .field("bucket", &M::bucket)
                                                .field("bucketShafit", &M::bucketShafit)
                                                .field("bucketHolder", &M::bucketHolder)
                                                .field("audioSource", &M::audioSource)
                                                .field("armRotateClip", &M::armRotateClip)
                                                .field("upDownClip", &M::upDownClip)
                                                .field("endClip", &M::endClip)
                                                .done();
  return type;
}

const std::array<EarthMoverControllar::Joints::Stick, 1>& EarthMoverControllar::sticks() {
  // labelOf and allShown use this table too, so the name serves reading, labels and visibility at
  // once.
  static const std::array<Joints::Stick, 1> table{
      {{"HingeController", &EarthMoverControllar::hingeInput}}};
  return table;
}

const std::array<EarthMoverControllar::Joints::Row, 4>& EarthMoverControllar::rows() {
  using M = EarthMoverControllar;
  using J = Joints;
  using A = J::Axis;
  // The arms come first in their rows, so the shafts and holder choose a rate from the angle the
  // arms have just reached. At speed 1, raising the arms from 2 to -22.5 takes about 5.4 s and
  // adds 2.45 to the shafts; from there they gain 0.55 a second and stop at 8 with the arms near
  // -35. A held stick runs each joint on to its own limit, which brings the linkage back in step
  // at the ends.
  static const std::array<J::Row, 4> table{{
      {"Arms up",
       J::atLeast(&M::hingeInput, A::Vertical, kPushed),
       {{{&M::arms, &M::armsRotation, J::constant(-4.5f), -45.0f, 2.0f},
         {&M::armsShafits, &M::armsShafitsRotation,
          J::whileAbove(&M::armsRotation, -22.5f, 0.45f, 0.55f), 4.0f, 8.0f},
         {&M::armsHolder, &M::armsHolderRotation,
          J::whileAbove(&M::armsRotation, -21.25f, -4.8f, -3.3f), -40.5f, 2.0f}}}},
      {"Arms down",
       J::atMost(&M::hingeInput, A::Vertical, -kPushed),
       {{{&M::arms, &M::armsRotation, J::constant(4.5f), -45.0f, 2.0f},
         {&M::armsShafits, &M::armsShafitsRotation,
          J::whileAbove(&M::armsRotation, -22.5f, -0.45f, -0.55f), 4.0f, 8.0f},
         {&M::armsHolder, &M::armsHolderRotation,
          J::whileAbove(&M::armsRotation, -21.25f, 4.8f, 3.3f), -40.5f, 2.0f}}}},
      {"Curl bucket",
       J::atLeast(&M::hingeInput, A::Horizontal, kLightPush),
       {{{&M::bucket, &M::bucketRotation, J::constant(-10.0f), -40.0f, 60.0f},
         {&M::bucketShafit, &M::bucketShafitRotation, J::constant(10.635f), -1.587f, 40.0f},
         {&M::bucketHolder, &M::bucketHolderRotation,
          J::whileBelow(&M::bucketRotation, -30.0f, 1.5f, 0.0f), -3.0f, 0.0f}}}},
      {"Tip bucket",
       J::atMost(&M::hingeInput, A::Horizontal, -kPushed),
       {{{&M::bucket, &M::bucketRotation, J::constant(10.0f), -40.0f, 0.0f},
         {&M::bucketShafit, &M::bucketShafitRotation, J::constant(-10.7f), -1.587f, 40.0f},
         {&M::bucketHolder, &M::bucketHolderRotation,
          J::whileBelow(&M::bucketRotation, -30.0f, -1.0f, 0.0f), -3.0f, 0.0f}}}},
  }};
  return table;
}

// Each value is one end of that joint's range in rows(). The first row to fire writes these angles
// plus one step over the scene pose, so a scene posed differently would make the joint jump.
void EarthMoverControllar::start() {
  armsRotation = 2.0f;
  armsShafitsRotation = 4.0f;
  armsHolderRotation = 2.0f;
  bucketRotation = -40.0f;
  bucketShafitRotation = 40.0f;
  bucketHolderRotation = 0.0f;
}

void EarthMoverControllar::update() {
  // Has to come before the rows, whose conditions test the stored reading and not the stick.
  Joints::read(*this, sticks(), engine::JoystickKit::of(engine()));
  const float dt = static_cast<float>(engine().time().deltaTime());
  for (const Joints::Row& row : rows())
    Joints::apply(*this, row, dt, speed);
}

const char* EarthMoverControllar::stickLabel(std::string_view joystick,
                                             StickDirection direction) const {
  // The entry type is spelled out because a std::array argument cannot deduce the span parameter.
  return Joints::labelOf<Joints::Row>(sticks(), rows(), joystick, direction);
}

bool EarthMoverControllar::controlsShown() const {
  return Joints::allShown(sticks(), engine::JoystickKit::of(engine()));
}

engine::SceneObject* EarthMoverControllar::tool() const {
  return bucket.get();
}

// The loop flag stays on the source, so it is cleared here to let the closing clip play just once.
void EarthMoverControllar::stopSound() {
  audioSource->setClip(nullptr);
  audioSource->setLoop(false);
  audioSource->pause();
}

// Both loops stop only when the stick is back to exactly 0 vertically; only the arms' loop
// has a closing sound.
void EarthMoverControllar::fixedUpdate() {
  const float x = hingeInput.x;
  const float y = hingeInput.y;
  // The clip on the source doubles as the record of what is playing: a held vertical push finds
  // its own clip there and does not start it again.
  if ((y >= kPushed || y <= -kPushed) && audioSource->clip() != armRotateClip) {
    audioSource->setLoop(true);
    audioSource->setClip(armRotateClip);
    audioSource->play();
    end = true;
  }
  if (y == 0.0f) {
    // Clearing end below makes the closing clip play once per loop, not on every step the stick
    // rests.
    if (end) {
      stopSound();
      audioSource->setClip(endClip);
      audioSource->play();
      end = false;
    }
    if (pause) {
      stopSound();
      pause = false;
    }
  }
  if ((x >= kPushed || x <= -kPushed) && audioSource->clip() != upDownClip) {
    audioSource->setLoop(true);
    audioSource->setClip(upDownClip);
    audioSource->play();
    pause = true;
  }
}

}  // namespace game
