#pragma once

#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/base/json.h"
#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Slot75_ExtraBadge;
class Slot75_MainBg;
class Slot75_MultiplyBadge;
class Slot75_ReelBg;

// Pride of the Savanna: three scatters start free games, for which the player first picks one of
// three lions. Each lion is a run of its own (15, 10 or 5 spins on strips of their own) with a
// wild of its colour; a badge shows each free spin's multiplier and another counts the spins
// added. A respin holds the landed wilds on their cells while the reels without one spin again.
class Slot75 : public VeskSlotMachine {
 public:
  // The gold wild of the base game; a lion's wild is this plus the lion's number. Every wild id
  // has this bit.
  static constexpr int WILD_SYMBOL_ID = 2048;
  static constexpr int SCATTER_SYMBOL_ID = 4096;
  // What a re-entered respin cell of 0 shows where a wild stood.
  static constexpr int kPlainSymbolId = 1;
  // The cell block of a respin in `enterExtras` begins here.
  static constexpr int kEnterCellsStart = 2;

  static constexpr char SLOT_SELECT_POPUP_ID[] = "Slot75SelectPopup";
  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot75FreespinsPopup";
  static constexpr char SLOT_TOTAL_POPUP_ID[] = "Slot75TotalPopup";
  static constexpr char SLOT_RANDOM_POPUP_ID[] = "Slot75RandomPopup";  // Kept ready, never opened.
  static constexpr char SLOT_RESPIN_POPUP_ID[] = "Slot75RespinPopup";

  static bool IsWild(int id) { return (id & WILD_SYMBOL_ID) != 0; }

  // The strip modes of the three lions.
  const std::string freegameMode_15 = "freegame_15";  // Choice 1.
  const std::string freegameMode_10 = "freegame_10";  // Choice 3.
  const std::string freegameMode_05 = "freegame_05";  // Choice 5.

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  // Refused without an answer while the lions are on show. A respin turns only the reels that
  // hold no sticky wild.
  void Spin(SpinOptions options) override;
  using VeskSlotMachine::StopSpin;
  // A forced stop does nothing while the lions are on show.
  void StopSpin(bool forceStop) override;

  Routine OpenFreeGamePopup() override;
  Routine OpenRespinPopup() override;

  // Keeps the lion's number and takes its mode; another number only sets the number.
  void SetReelMode(int select);
  // A run entered again: its count of spins tells the lion.
  void ReentrySetMode(int spinCount);

  int Select() const { return m_Select; }
  Coins FreespinTotalCoin() const { return m_FreespinTotalCoin; }
  bool IsSelectPopupOpen() const { return m_bOpenSelectPopup; }
  // One of the lions' free-game modes.
  bool IsLionMode(const std::string& mode) const {
    return mode == freegameMode_05 || mode == freegameMode_10 || mode == freegameMode_15;
  }

 protected:
  // The popups are the machine's until the player leaves, when they go.
  void OnSlotMachineEnter() override;
  void OnChangeMode(const std::string& mode) override;
  void HandlingReentryFreespins() override;
  void HandlingReentryRespin() override;

  Routine EnterState() override;
  Routine EndSpinState() override;
  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  // The pays start again at once behind the big-win popup.
  float BigWinLoopDelay() const override { return 0; }

  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  Routine ShowScatterSymbols() override;
  Routine ShowScatterSymbolsMute() override;
  Routine ShowExtraSymbols() override;

  Routine RespinCoroutine(SpinResult spinData) override;
  Routine ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                     bool showHighlightPanel) override;

  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  void PlayIntroSFX() override;
  void PlaySpinSFX() override;
  void PlayScatterHitSFX() override;

 private:
  Routine MultiplyBadgeCoroutine(SpinResult spinData);
  // The reels that hold no sticky wild.
  ReelFlags ReelsWithoutStickyWild() const;
  // The end of a lion's run: no lion, and both badges empty.
  void ClearLion();
  // Keeps the answer to the lion that was picked, and takes the lion's mode.
  Routine AnswerChoice(int select);

  Routine PlayIntro();
  Routine PlayTrans(std::string mode);
  Routine ShowReelController(bool bShow, float duration);
  Routine DelayedPlayNormalBGM(float delay);
  Routine DelayedPlayFreeBGM();
  Routine DelayedPlaySelectBGM();

  Ref<Slot75_MainBg> m_MainBg;
  Ref<Slot75_ReelBg> m_ReelBg;
  Ref<Slot75_MultiplyBadge> m_MultiplyBadge;
  Ref<Slot75_ExtraBadge> m_ExtraBadge;
  SoundClip freeSelectBGM;
  int defaultSelect = 1;  // Handed to the lions, which do not use it.

  bool slotIntro = true;
  int m_Select = 0;
  Coins m_FreespinTotalCoin = 0;
  bool m_bOpenSelectPopup = false;
  bool m_bEnterySlot = false;
  bool m_choiceSent = false;
  Json m_choiceReply;  // Null until the server has answered the pick.
};

}  // namespace lumora
