/*
 * Links four digits into a counter and flips them from the keyboard. OnStart makes flip1 the most
 * significant digit by giving each later one its predecessor as head, and OnFrame checks one key
 * for each digit.
 */
#include "lobby/widgets/flip_clock_sample.h"

#include "lobby/widgets/flip_number.h"
#include "platform/input/input.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kFlipSeconds = 0.2f;

void FlipOnKey(Key key, FlipNumber& digit) {
  if (!Input::KeyWentDown(key)) return;
  // The value is passed on unwrapped because Flip recognises a carry by it: 9 turned up passes 10,
  // and 0 turned down passes -1.
  digit.Flip(digit.Number() + (Input::KeyHeld(Key::LeftShift) ? -1 : 1), kFlipSeconds);
}

}  // namespace

LUMORA_COMPONENT(FlipClockSample);

void FlipClockSample::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("flip1", flip1);
  b.Field("flip2", flip2);
  b.Field("flip3", flip3);
  b.Field("flip4", flip4);
}

void FlipClockSample::OnStart() {
  flip4->SetHead(flip3);
  flip3->SetHead(flip2);
  flip2->SetHead(flip1);
  for (const Ref<FlipNumber>& digit : {flip1, flip2, flip3, flip4}) digit->SetNumber(0);
}

void FlipClockSample::OnFrame() {
  FlipOnKey(Key::A, *flip1);
  FlipOnKey(Key::S, *flip2);
  FlipOnKey(Key::D, *flip3);
  FlipOnKey(Key::F, *flip4);
}

}  // namespace lumora
