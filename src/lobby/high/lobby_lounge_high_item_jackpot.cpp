/*
 * Keeps a group's jackpot amounts and drives up to four counters with them. A setter stores the
 * amounts and the style first; Active then shows the display, or leaves it hidden if there are no
 * amounts.
 */
#include "lobby/high/lobby_lounge_high_item_jackpot.h"

#include "lobby/tiles/jackpot_counters.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(LobbyLoungeHighItemJackpot);

void LobbyLoungeHighItemJackpot::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_grand", _grand);
  b.Field("_major", _major);
  b.Field("_minor", _minor);
  b.Field("_mini", _mini);
}

void LobbyLoungeHighItemJackpot::OnCreate() {
  _anim = GetNode().Get<Animator>();
  for (const Ref<JackpotCount>& counter : Counters()) {
    // A skin may leave out some counters, so each is tested before use.
    if (counter) counter->SetZero();
  }
}

void LobbyLoungeHighItemJackpot::SetLinkJackpot(const std::vector<Coins>& jackpots) {
  if (jackpots.empty()) return;
  _jackpots = jackpots;
  _jackpotStyle = JackpotStyle::Link;
}

void LobbyLoungeHighItemJackpot::SetSingleJackpot(const std::vector<Coins>& jackpots) {
  if (jackpots.empty()) return;
  SetNodeActive(true);
  _jackpots = jackpots;
  _jackpotStyle = JackpotStyle::Single;
}

void LobbyLoungeHighItemJackpot::Show(bool shown) {
  SetNodeActive(shown);
  if (_jackpots.empty()) return;
  StartJackpotCounters(Counters(), _jackpots);
  // Tells the animator how many amounts there are: a single game with two jackpots sets "jackpot"
  // to 2. The link style leaves the parameter alone.
  if (_jackpotStyle == JackpotStyle::Single && _anim)
    _anim->SetInteger("jackpot", static_cast<int>(_jackpots.size()));
}

void LobbyLoungeHighItemJackpot::SetRunning(bool running) {
  // Pausing and resuming pass over a display that is hidden in the scene.
  if (!GetNode().IsActiveInScene()) return;
  for (const Ref<JackpotCount>& counter : Counters()) {
    if (counter) running ? counter->Resume() : counter->Pause();
  }
  if (_anim) _anim->SetEnabled(running);
}

}  // namespace lumora
