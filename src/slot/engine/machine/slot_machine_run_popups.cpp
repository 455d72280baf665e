// The popups of a run of free spins, opened from their values.

#include "framework/sound/sound_manager.h"
#include "slot/engine/machine/machine_popups.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

// Hands back a reference into `popups`, so the caller has to keep that object alive for as long as
// it uses the entry. Both callers hold it in a local.
const RunPopup& EntryOf(const RunPopups& popups, RunPopupKind kind) {
  switch (kind) {
    case RunPopupKind::Start: return popups.start;
    case RunPopupKind::Extra: return popups.extra;
    case RunPopupKind::Result: return popups.result;
  }
  return popups.start;
}

// CacheRunPopups and ShowRunPopup both take the id from here, so a popup without an id of its own
// is cached and later shown under the same name, that of its template.
std::string_view IdOf(const RunPopup& popup) {
  return popup.id.empty() ? popup.templateName : popup.id;
}

// The outer callback holds its own copy of the facts and can therefore run after this function has
// returned. The inner one only borrows that copy.
Callback<Popup&> OpenForRun(RunPopupFacts facts) {
  return Callback<Popup&>::Unowned([facts](Popup& popup) {
    detail::OpenOrClose(
        popup, Callback<Popup&>::Unowned([&facts](Popup& shown) {
          auto* receiver = dynamic_cast<RunPopupReceiver*>(&shown);
          if (!receiver) {
            throw Fault("The popup \"" + shown.GetNode().Name() + "\" cannot open for a run");
          }
          receiver->OpenForRun(facts);
        }));
  });
}

}  // namespace

void SlotMachine::CacheRunPopups() {
  const RunPopups popups = GetRunPopups();
  for (const RunPopup* popup : {&popups.start, &popups.extra, &popups.result}) {
    // A popup that is not cached is left to ShowRunPopup, which makes it through ShowNewPopup when
    // its turn comes.
    if (popup->templateName.empty() || !popup->cached) continue;
    CachePopup(*this, {.id = IdOf(*popup), .templateName = popup->templateName, .dim = popup->dim});
  }
}

// Reads the model at the moment of the call. `spins` means something else for each kind: when 5
// spins are added to make a run of 15, Extra is given 5, not 15.
RunPopupFacts SlotMachine::RunPopupFactsFor(RunPopupKind kind) const {
  const RunPopups popups = GetRunPopups();
  const RunPopup& popup = EntryOf(popups, kind);
  RunPopupFacts facts{
      .kind = kind, .closeAfter = popup.closeAfter, .writesCount = !popup.keepsCount};
  switch (kind) {
    case RunPopupKind::Start: facts.spins = model->freeSpins.Get(); break;
    case RunPopupKind::Extra: facts.spins = model->extraFreeSpins.Get(); break;
    case RunPopupKind::Result:
      facts.coins = model->totalFreespinWinCoin.Get();
      facts.totalBet = model->totalBet.Get();
      break;
  }
  return facts;
}

Routine SlotMachine::ShowRunPopup(RunPopupKind kind) {
  return ShowRunPopup(RunPopupFactsFor(kind));
}

Routine SlotMachine::ShowRunPopup(RunPopupFacts facts) {
  const RunPopupKind kind = facts.kind;
  // `popup` below refers into this local, which lives in the coroutine's frame and so outlasts the
  // waits.
  const RunPopups popups = GetRunPopups();
  const RunPopup& popup = EntryOf(popups, kind);
  // A kind without a template still takes one frame, but touches no sound or music and calls
  // neither OnRunPopupOpening nor OnRunPopupClosed.
  if (popup.templateName.empty()) {
    co_await NextFrame();
    co_return;
  }
  SoundManager& music = SoundManager::Instance();

  if (!popup.stopsSound.empty()) StopSound(popup.stopsSound);
  if (popup.stopsScatterSound) StopScatterSFX();
  switch (popup.music) {
    case PopupMusic::Keep: break;
    case PopupMusic::Pause: music.PauseBGM(); break;
    case PopupMusic::Stop:
    case PopupMusic::StopThenFreeSpinMusic: music.StopBGM(); break;
    case PopupMusic::FadeOut: music.StopBGM(/*fadeOut=*/true); break;
  }
  // An unset `noWinSound` falls back to `sound`, while one that is set but empty makes a result of
  // 0 coins silent.
  const std::string_view sound =
      kind == RunPopupKind::Result && facts.coins == 0 && popup.noWinSound ? *popup.noWinSound
                                                                           : popup.sound;
  if (!sound.empty() && !popup.soundAsItShows) PlaySound(sound);
  if (popup.soundAhead > 0) co_await Seconds(popup.soundAhead);
  OnRunPopupOpening(kind);

  Callback<Popup&> open = OpenForRun(facts);
  if (!sound.empty() && popup.soundAsItShows) {
    // Wraps the opening step rather than replacing it: the sound starts first, then the facts
    // reach the popup.
    open = {this, [this, sound, forRun = std::move(open)](Popup& shown) {
              PlaySound(sound);
              forRun(shown);
            }};
  }
  if (popup.cached) {
    co_await detail::ShowCachedPopup(std::string(IdOf(popup)), std::move(open));
  } else {
    co_await detail::ShowNewPopup(*this, std::string(popup.templateName), popup.dim,
                                  std::move(open));
  }

  // Only these two settings bring music back here. After Stop and FadeOut it stays off until
  // something else starts it, such as a change of mode through SetMode.
  if (popup.music == PopupMusic::Pause) music.ResumeBGM();
  if (popup.music == PopupMusic::StopThenFreeSpinMusic) PlayFreespinBGM();
  OnRunPopupClosed(kind);
  if (popup.frameAfterClose) co_await NextFrame();
}

}  // namespace lumora
