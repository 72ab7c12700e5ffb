/*
 * Translates the keyboard and gamepad state of each frame into holds and presses on the touch
 * controls. on_update passes on the pause button first, then asks Driving whether the keys belong
 * to the car; if not, ReleaseAll lets go of what was held and the frame ends. Otherwise it works
 * the lever, then the held controls through Hold, then the single presses through Press. The flags
 * kept between frames tell a new direction press from a held one and whether a release is still
 * due.
 */
#include "foundation/hud_key_map.hpp"

#include <algorithm>

#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/event_system.hpp"

namespace foundation {

namespace {

// An empty reference counts as not showing. active_self reads the panel's own switch, not that of
// its parents.
bool showing(const platform::Ref<platform::GameObject>& o) {
  const platform::GameObject* g = o.get();
  return g && g->active_self();
}

}  // namespace

// Without a GameManager only the time scale decides, so a scene that lacks one can still be
// driven.
bool HudKeyMap::Driving() const {
  if (platform::Time::time_scale() <= 0) return false;
  const GameManager* gm = GameManager::instance;
  return !(gm && (showing(gm->FirstSelectSteerPanel) || showing(gm->FirstDiaglog)));
}

void HudKeyMap::Hold(const platform::Ref<platform::GameObject>& control, bool held, float level) {
  if (UIController* c = MobileButtons::ControllerOf(control)) c->SetKeyHeld(held, level);
}

void HudKeyMap::Press(const ButtonRef& button) {
  platform::Button* b = button.get();
  // A button that is disabled or inactive ignores its key.
  if (b && b->is_active_and_enabled()) b->press();
}

void HudKeyMap::ReleaseAll() {
  // Only the first call after a driving frame releases anything; the later frames of an open menu
  // stop here.
  if (!holding) return;
  holding = false;
  // With these cleared, a direction key still down when the menu closes counts as a new press and
  // may move the lever.
  gasForwardWas = gasBackWas = false;
  Hold(HornButton, false);
  if (MobileButtons* mb = MobileButtons::instance) {
    for (const auto* c :
         {&mb->gasButton, &mb->leftButton, &mb->rightButton, &mb->handbrakeButton, &mb->handbrakeButton2}) {
      Hold(*c, false);
    }
  }
}

void HudKeyMap::on_disable() { ReleaseAll(); }

void HudKeyMap::on_update() {
  const platform::Input& in = platform::Engine::current().input();
  // Handled before the Driving test, so start reaches Pause while the game is frozen too.
  if (in.get_gamepad_button_down("start") && GameManager::instance) GameManager::instance->Pause();

  const bool driving = Driving();
  if (platform::EventSystem* events = platform::EventSystem::current()) events->keyboard_navigation = !driving;
  if (!driving) {
    ReleaseAll();
    return;
  }
  holding = true;

  // Keys hold a control fully; the triggers and the stick hold it as far as they are pushed.
  const float forwardPad = in.get_gamepad_axis("righttrigger");
  const float backPad = in.get_gamepad_axis("lefttrigger");
  const bool forwardKey = in.get_key("W") || in.get_key("Up");
  const bool backKey = in.get_key("S") || in.get_key("Down");
  const bool forward = forwardKey || forwardPad > kTriggerThreshold;
  const bool back = backKey || backPad > kTriggerThreshold;
  const float stick = in.get_gamepad_axis("leftx");
  const bool leftKey = in.get_key("A") || in.get_key("Left");
  const bool rightKey = in.get_key("D") || in.get_key("Right");
  const bool left = leftKey || stick < -kStickThreshold;
  const bool right = rightKey || stick > kStickThreshold;
  // A key outranks the axis. Clamping drops the wrong side of the stick: at 0.6 the right level is
  // 0.6, while the left one gets -0.6 and becomes 0.
  auto level = [](bool key, float pad) { return key ? 1.0f : platform::clamp01(pad); };
  const bool handbrake = in.get_key("Space") || in.get_gamepad_button("a");

  // The pedal is one control; the lever decides whether it drives or brakes and backs up. The
  // direction key pressed last wins, even while the other is still held, so that a car pushed
  // against a wall backs off the moment S goes down.
  const bool reverse = GameManager::instance && GameManager::instance->IsReverseSelected();
  const bool forwardNow = forward && !gasForwardWas;
  const bool backNow = back && !gasBackWas;
  // Only a new press moves the lever. With W held in drive, pressing S gives backNow alone and
  // selects reverse; letting go of S then leaves reverse selected, because W is not new. Two new
  // presses in the same frame cancel out.
  if ((forwardNow && !backNow && reverse) || (backNow && !forwardNow && !reverse)) Press(LeverButton);
  gasForwardWas = forward;
  gasBackWas = back;

  if (MobileButtons* mb = MobileButtons::instance) {
    // Both directions hold the same pedal, and the stronger one sets its level: triggers at 0.4
    // and 0.7 give 0.7. A trigger at or below its threshold adds 0.
    Hold(mb->gasButton, forward || back,
         std::max(forward ? level(forwardKey, forwardPad) : 0.0f, back ? level(backKey, backPad) : 0.0f));
    Hold(mb->leftButton, left, level(leftKey, -stick));
    Hold(mb->rightButton, right, level(rightKey, stick));
    const platform::GameObject* usual = mb->handbrakeButton.get();
    const platform::GameObject* tilt = mb->handbrakeButton2.get();
    // The tilt handbrake is used only when it is visible and the usual one is not. Both get a Hold
    // call each frame, so a change of layout releases the one no longer chosen.
    const bool useTilt = tilt && tilt->active_in_hierarchy() && !(usual && usual->active_in_hierarchy());
    Hold(mb->handbrakeButton, handbrake && !useTilt);
    Hold(mb->handbrakeButton2, handbrake && useTilt);
  }
  Hold(HornButton, in.get_key("H") || in.get_gamepad_button("b"));

  // From here on the down edge is read, so a key kept down presses its button once, not every
  // frame.
  if (in.get_key_down("R") || in.get_gamepad_button_down("x")) Press(LeverButton);
  if (in.get_key_down("C") || in.get_gamepad_button_down("y")) Press(CameraButton);
  if (in.get_key_down("E") || in.get_gamepad_button_down("dpdown")) Press(EngineButton);
  if (in.get_key_down("L") || in.get_gamepad_button_down("dpup")) Press(LightsButton);
  if (in.get_key_down("Z") || in.get_gamepad_button_down("leftshoulder")) Press(LeftSignalButton);
  if (in.get_key_down("X") || in.get_gamepad_button_down("rightshoulder")) Press(RightSignalButton);
  if (in.get_key_down("V")) Press(HazardButton);
  if (in.get_key_down("B")) Press(BeltButton);
  if (in.get_key_down("G")) Press(GripBrakeButton);
  if (in.get_key_down("K")) Press(ArcadeButton);
  if (in.get_key_down("P")) Press(ParkingSensorButton);
}

}  // namespace foundation
