/*
 * Moves an excavator's body, arms and bucket from two sticks and plays the matching sounds, all
 * within the physics step. fixedUpdate() first turns the sticks into joint axes through the
 * player's pattern, so the tables of turns and rows can stay written for one layout. It then turns
 * the body, runs the rows and applies the sound rules, which share one audio source and tell by
 * its clip whether the loop is on. stickLabel() goes the opposite way, translating a push under
 * the player's pattern back to the layout of the tables. FinalLoad() is a separate timed routine
 * with progress members of its own.
 */
#include "rigs/ExcivtorControllar.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/joystick/JoystickKit.h"
#include "screens/UIManager.h"
#include "state/ArmSticks.h"
#include "state/GameManager.h"
#include "state/GameSettings.h"

namespace game {

namespace {
constexpr float kPushed = 0.7f;
constexpr float kBodyTurnRate = 20.0f;
// The second level's bucket locks into its loading pose once curled this far.
constexpr int kSnapLevel = 1;
constexpr float kSnapFrom = -24.0f;
// The pose goes to the joints only; bucketRotation and the other running angles keep their values.
constexpr float kSnapBucket = -36.0f;
constexpr float kSnapBucketShafit = 36.0f;
// An index into rows(), so it has to follow if rows are added or reordered before the curl.
constexpr std::size_t kCurlRow = 4;  // hinge pushed up

// True when either axis reaches the threshold in either direction; resting on 0.7 exactly counts.
bool pushed(const engine::Vector3& v) {
  return v.x >= kPushed || v.x <= -kPushed || v.y >= kPushed || v.y <= -kPushed;
}

/// A push of one of the excavator's sticks.
struct StickPush {
  std::string_view stick;
  StickDirection direction;
};

/// The push on the game's own stick layout that works the same joint the same way as
/// pushing `stick` towards `direction` does under `pattern`; nothing when that push works
/// no joint.
std::optional<StickPush> onOwnLayout(StickPattern pattern, std::string_view stick,
                                     StickDirection direction) {
  const bool vertical = direction == StickDirection::Up || direction == StickDirection::Down;
  // Up and right are the positive ends of their axes, as in JointAccumulator.
  const float push =
      direction == StickDirection::Up || direction == StickDirection::Right ? 1.0f : -1.0f;
  // Looks for the joint axis that this stick and direction feed under the player's pattern, then
  // asks where the same axis sits on the layout the tables use.
  for (const ArmAxis axis : {ArmAxis::Swing, ArmAxis::Boom, ArmAxis::Arm, ArmAxis::Bucket}) {
    const StickSource source = ArmSticks::sourceOf(pattern, axis);
    if (source.stick != stick || source.vertical != vertical) continue;
    const StickSource own = ArmSticks::sourceOf(StickPattern::BoomLeft, axis);
    // Only the sign of the product matters. Pushing down (-1) on a source with sign -1 works the
    // joint in its positive direction; if the own layout has sign 1 there, the product is 1 and
    // the answer is Up or Right.
    const bool plus = push * source.sign * own.sign > 0.0f;
    if (own.vertical) return StickPush{own.stick, plus ? StickDirection::Up : StickDirection::Down};
    return StickPush{own.stick, plus ? StickDirection::Right : StickDirection::Left};
  }
  return std::nullopt;
}
}  // namespace

const engine::ComponentType& ExcivtorControllar::componentType() {
  using E = ExcivtorControllar;
  // Of the running angles only secondArmRotation and bucketRotation are registered; the others
  // start from the values in the class. With speed left at 0 the rows still fire, but no angle
  // advances.
  static const engine::ComponentType type =
      engine::ComponentType::define<E>("ExcivtorControllar")
          .base(engine::Script::componentType())
          .field("mainBody", &E::mainBody)
          .field("firstArm", &E::firstArm)
          .field("firstArmShaftHolder", &E::firstArmShaftHolder)
          .field("secondArm", &E::secondArm)
          .field("armShaft", &E::armShaft)
          .field("armShaftHolder", &E::armShaftHolder)
          .field("bucket", &E::bucket)
          .field("bucketShafit", &E::bucketShafit)
          .field("bucketHolder", &E::bucketHolder)
          .field("audioSource", &E::audioSource)
          .field("armRotateClip", &E::armRotateClip)
          .field("endClip", &E::endClip)
          .field("secondArmRotation", &E::secondArmRotation)
          .field("bucketRotation", &E::bucketRotation)
          .field("dumperPatch", &E::dumperPatch)
          .field("_hexagon", &E::_hexagon)
          .field("speed", &E::speed)
          .done();
  return type;
}

const std::array<ExcivtorControllar::Joints::Stick, 2>& ExcivtorControllar::sticks() {
  using E = ExcivtorControllar;
  // Used for labels and visibility only. The readings themselves are filled in fixedUpdate()
  // through ArmSticks, not through Joints::read.
  static const std::array<Joints::Stick, 2> table{{
      {"BaseController", &E::baseInput},
      {"HingeController", &E::hingeInput},
  }};
  return table;
}

// Rows 1 and 2 of the machine's table: the body turns about its own vertical axis.
const std::array<ExcivtorControllar::Turn, 2>& ExcivtorControllar::turns() {
  using E = ExcivtorControllar;
  using A = Joints::Axis;
  static const std::array<Turn, 2> table{{
      {"Swing left", Joints::atMost(&E::baseInput, A::Horizontal, -kPushed), -kBodyTurnRate},
      {"Swing right", Joints::atLeast(&E::baseInput, A::Horizontal, kPushed), kBodyTurnRate},
  }};
  return table;
}

// The rest of the machine's table.
const std::array<ExcivtorControllar::Joints::Row, 6>& ExcivtorControllar::rows() {
  using E = ExcivtorControllar;
  using J = Joints;
  using A = J::Axis;
  // The boom rows give a count of 2 because their third move is empty, and applying it would go
  // through a null member pointer. Rates are tuned so linked parts finish together. At speed 1 a
  // full curl takes 5 s: the bucket shaft gains 2.5 × 16.275 + 2.5 × 20.925 = 93, going from 7 to
  // 100, and the holder gains 2.5 × 1.2 = 3. Lowering the arm brings its shaft from 52 to 0, while
  // the holder waits until 37, gains about 4.6 down to 13 and 5 after that, enough to return from
  // -9.5 to 0.
  static const std::array<J::Row, 6> table{{
      {"Boom down",
       J::atMost(&E::baseInput, A::Vertical, -kPushed),
       {{{&E::firstArm, &E::firstArmRotation, J::constant(5.0f), -20.0f, 30.0f},
         {&E::firstArmShaftHolder, &E::firstArmShaftHolderRotation, J::constant(5.2f), -19.0f,
          32.5f}}},
       2},
      {"Boom up",
       J::atLeast(&E::baseInput, A::Vertical, kPushed),
       {{{&E::firstArm, &E::firstArmRotation, J::constant(-5.0f), -20.0f, 30.0f},
         {&E::firstArmShaftHolder, &E::firstArmShaftHolderRotation, J::constant(-5.2f), -19.0f,
          32.5f}}},
       2},
      {"Arm up",
       J::atLeast(&E::hingeInput, A::Horizontal, kPushed),
       {{{&E::secondArm, &E::secondArmRotation, J::constant(-6.0f), -60.0f, 0.0f},
         {&E::armShaft, &E::armShaftRotation, J::constant(5.2f), 0.0f, 52.0f},
         {&E::armShaftHolder, &E::armShaftHolderRotation,
          J::whileAbove(&E::armShaftHolderRotation, -7.5f, -1.5f, -0.95f), -9.5f, 0.0f}}}},
      {"Arm down",
       J::atMost(&E::hingeInput, A::Horizontal, -kPushed),
       {{{&E::secondArm, &E::secondArmRotation, J::constant(6.0f), -60.0f, 0.0f},
         {&E::armShaft, &E::armShaftRotation, J::constant(-5.2f), 0.0f, 52.0f},
         {&E::armShaftHolder, &E::armShaftHolderRotation,
          J::banded(&E::armShaftRotation, 13.0f, 37.0f, 2.0f, 1.0f, 0.0f), -9.5f, 0.0f}}}},
      {"Curl",
       J::atLeast(&E::hingeInput, A::Vertical, kPushed),
       {{{&E::bucket, &E::bucketRotation, J::constant(-19.0f), -95.0f, 0.0f},
         {&E::bucketShafit, &E::bucketShafitRotation,
          J::whileAbove(&E::bucketRotation, -47.5f, 16.275f, 20.925f), 7.0f, 100.0f},
         {&E::bucketHolder, &E::bucketHolderRotation,
          J::whileBelow(&E::bucketRotation, -47.5f, 1.2f, 0.0f), 0.0f, 3.0f}}}},
      {"Dump",
       J::atMost(&E::hingeInput, A::Vertical, -kPushed),
       {{{&E::bucket, &E::bucketRotation, J::constant(19.0f), -95.0f, 0.0f},
         {&E::bucketShafit, &E::bucketShafitRotation,
          J::whileAbove(&E::bucketRotation, -47.5f, -16.275f, -20.925f), 7.0f, 100.0f},
         {&E::bucketHolder, &E::bucketHolderRotation,
          J::whileBelow(&E::bucketRotation, -47.5f, -1.2f, 0.0f), 0.0f, 3.0f}}}},
  }};
  return table;
}

void ExcivtorControllar::fixedUpdate() {
  const float dt = static_cast<float>(engine().time().deltaTime());
  const engine::JoystickKit& sticks = engine::JoystickKit::of(engine());
  const StickPattern pattern = GameSettings::of(engine()).values().stickPattern;
  const auto read = [&](ArmAxis axis) { return ArmSticks::read(sticks, pattern, axis); };
  // Readings are stored by joint axis, not by physical stick: baseInput is swing and boom,
  // hingeInput arm and bucket, whichever stick supplies them. The pattern is fetched on each step,
  // so a changed setting applies from the next one.
  baseInput = {read(ArmAxis::Swing), read(ArmAxis::Boom), 0.0f};
  hingeInput = {read(ArmAxis::Arm), read(ArmAxis::Bucket), 0.0f};

  turnBody(dt);
  const auto& table = rows();
  const float rate = static_cast<float>(speed);
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The snap has to follow the curl row directly, since that row has just written the running
    // angles to the same three joints and would overwrite a pose set earlier.
    if (Joints::apply(*this, table[i], dt, rate) && i == kCurlRow) snapBucketOnSecondLevel();
  }
  // With both sticks pushed in the same step, the base rule goes first and claims the loop.
  baseSoundRule();
  hingeSoundRule();
}

const char* ExcivtorControllar::stickLabel(std::string_view joystick,
                                           StickDirection direction) const {
  // The tables are written for the game's own stick layout: name the push that does there
  // what this one does under the player's pattern.
  const StickPattern pattern = GameSettings::of(engine()).values().stickPattern;
  const auto own = onOwnLayout(pattern, joystick, direction);
  if (!own) return nullptr;
  // Swings are listed only in turns(), the other movements only in rows(), so both tables are
  // searched.
  if (const char* turn = Joints::labelOf<Turn>(sticks(), turns(), own->stick, own->direction))
    return turn;
  return Joints::labelOf<Joints::Row>(sticks(), rows(), own->stick, own->direction);
}

bool ExcivtorControllar::controlsShown() const {
  return Joints::allShown(sticks(), engine::JoystickKit::of(engine()));
}

engine::SceneObject* ExcivtorControllar::tool() const {
  return bucket.get();
}

// Unlike the joints, the body keeps no running angle and has no limits: each step turns it on from
// its present rotation, a full circle in 18 s.
void ExcivtorControllar::turnBody(float dt) {
  float degrees = 0.0f;
  for (const Turn& turn : turns()) {
    if (turn.condition.holds(*this)) degrees += turn.degreesPerSecond * dt;
  }
  // An exact test is enough, as the sum stays at 0 unless a turn fired.
  if (degrees == 0.0f) return;
  engine::Transform& body = mainBody->transform();
  body.setLocalRotation(body.localRotation() *
                        engine::Quaternion::angleAxis(degrees, {0.0f, 1.0f, 0.0f}));
}

void ExcivtorControllar::snapBucketOnSecondLevel() {
  // Runs on every step of a held curl past the limit, not just the first. At speed 1 a bucket
  // starting at 0 gets there after 24 / 19, about 1.3 s.
  if (GameManager::instance->selectedLevel != kSnapLevel || !(bucketRotation <= kSnapFrom)) return;
  bucket->transform().setLocalEulerAngles({kSnapBucket, 0.0f, 0.0f});
  bucketShafit->transform().setLocalEulerAngles({kSnapBucketShafit, 0.0f, 0.0f});
  bucketHolder->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
  UIManager::instance->JoySetickSet();
}

void ExcivtorControllar::startLoop() {
  audioSource->setLoop(true);
  audioSource->setClip(armRotateClip);
  audioSource->play();
}

// Looping is switched off first, or the closing clip would repeat.
void ExcivtorControllar::playEnd() {
  audioSource->setLoop(false);
  audioSource->pause();
  audioSource->setClip(endClip);
  audioSource->play();
}

// Whichever stick starts the loop owns the closing sound: the other finds the clip already
// set and leaves its flag clear.
void ExcivtorControllar::baseSoundRule() {
  if (pushed(baseInput) && audioSource->clip() != armRotateClip) {
    startLoop();
    end = true;
  }
  // Compares the squared length, so the stick counts as released within 0.00001 of the centre on
  // both axes together.
  const float squared = dot(baseInput, baseInput);
  if (squared < 1e-10f && end) {
    playEnd();
    end = false;
  }
}

void ExcivtorControllar::hingeSoundRule() {
  if (pushed(hingeInput) && audioSource->clip() != armRotateClip) {
    startLoop();
    pause = true;
  }
  if (hingeInput.x == 0.0f && pause) {
    audioSource->setClip(nullptr);
    playEnd();
    pause = false;
  }
}

engine::Routine ExcivtorControllar::FinalLoad() {
  // The hexagon's limit ends the loop: 38 falls by 2 to reach 22 after eight steps, when patchPos
  // has only come from -2.5 to -0.5. Both are members, so progress outlasts the routine.
  while (hexagoneScale > 22.0f && patchPos < 0.0f) {
    patchPos += 0.25f;
    hexagoneScale -= 2.0f;
    engine::Transform& hexagon = _hexagon->transform();
    // Scale and position are read afresh at each step, so only the hexagon's y scale and the
    // patch's z position are changed.
    const engine::Vector3 scale = hexagon.localScale();
    hexagon.setLocalScale({scale.x, hexagoneScale, scale.z});
    engine::Transform& patch = dumperPatch->transform();
    const engine::Vector3 position = patch.localPosition();
    patch.setLocalPosition({position.x, position.y, patchPos});
    co_await engine::wait(0.05);
  }
  co_await engine::wait(2.5);
  audioSource->pause();
}

}  // namespace game
