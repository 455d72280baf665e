#pragma once

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/free_spin_info.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Slot25_JackpotHUD;
class Slot25_RollringText;

// Riverlight Festival: every symbol may come in a second colour. A reel whose window holds three
// of them is a full reel, and full reels in a row from the left win MINOR (three), MAJOR (four) or
// MEGA (five); the server's own jackpot is the top tier. Each takes the big win's place. Five
// rows a reel, of which the middle three are the window.
class Slot25 : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_COLOR2 = 131072;

  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot25JackpotPopup";
  static constexpr char SLOT_PROGRESSIVE_POPUP_ID[] = "Slot25ProgressivePopup";

  // The texts of the info panel that the machine asks for.
  enum InfoText { BIG = 2, FREE = 3, JACKPOT = 4, MAJOR = 5, MEGA = 6, MINOR = 7 };

  static constexpr int kReels = 5;
  static constexpr int kFullReelSymbols = 3;  // Of colour 2, in a reel's window.
  static constexpr int kLeastProgressiveReels = 3;

  // Colour 2 is any id that holds the flag and a base id.
  static bool IsColor2(int id) { return id > SYMBOL_COLOR2; }
  // Full reels in a row from reel 0, of result columns counted from the top; the first and the
  // last entry of each column lie outside the window.
  static int CountFullReels(const SharedList<SharedList<int>>& columns);

  Slot25() { m_addsJackpotCoin = true; }

  void Bind(Binder& b) override;

  // Bound to the anticipation effect's `onStartReelAcc`.
  void OnStartReelAccHandler(int reelIndex);

  Routine OpenJackpotPopup(Coins winCoins) override;
  // The start and the result play two sounds each.
  Routine OpenFreespinsResultPopup() override;
  using SlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreeGamePopup() override;
  Routine OpenProgressivePopup(Coins winCoins);

  int pellixCount() const { return _pellixCount; }
  // The reels of this spin on which a landing scatter lit; also the index of the next one's sound.
  int scatterSymbolCount() const { return m_scatters.tally().reels; }

 protected:
  void OnSlotMachineEnter() override;
  void HandlingReentryFreespins() override;

  Routine SpinState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnForceStopHandler() override;

  RunPopups GetRunPopups() const override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine ShowScatterSymbols() override;

 private:
  Routine ShowPrograssiveJackpot();
  Routine ShowPrograssivePayline();
  Routine DoPellixEffect(int targetIndex, int state, bool isLoop);
  void AddCachedAllSound();
  void SetPrograssiveEffect(bool isActive, int Count);
  void ShowJackpotEffect(bool isPlay, bool isGrand);
  void ShowInfo(int text);
  void ShowProgressiveInfo();

  Ref<Slot25_JackpotHUD> jackpotHUD;
  Ref<Slot25_RollringText> textInfoHUD;
  FreeSpinInfo m_info;
  Ref<Node> ReelPellix;
  Ref<Node> jackpotFireEff;

  int _pellixCount = 0;
  bool isPrograssive = false;
  // A scatter in the window lights while three reels with one can still be reached.
  LandingCue m_scatters;
};

}  // namespace lumora
