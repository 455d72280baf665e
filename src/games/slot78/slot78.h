#pragma once

#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/scatter_loop.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sound_while_shown.h"

namespace lumora {

class Skeleton;
class Sprite;
class Slot78_MainBg;
class Slot78_ReelBg;

// Lantern Reef: the server names the face of the bubble on every spin, and a lantern on a reel that
// it marks grows over the whole reel when the reel takes part in a win. Shells start free spins,
// and the reef turns to its night look while they run.
class Slot78 final : public VeskSlotMachine {
 public:
  static constexpr char FREESPINS_POPUP_ID[] = "FreespinsPopup";
  static constexpr char TOTAL_POPUP_ID[] = "TotalPopup";

  const int WILD_SYMBOL_ID = 1024;

  void Bind(Binder& b) override;

  // The wild teaser. The template calls it as each reel lands, while that reel still turns.
  void CheckWildTrigger();
  void SetReelBg(const std::string& mode, bool bFade);

  const std::vector<Ref<Symbol>>& stickyWilds() const { return m_StickyWilds; }

 protected:
  void OnCreate() override;
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  Routine EnterState() override;
  Routine SpinState() override;
  Routine ResultState() override;
  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  Routine ShowScatterSymbolsMute() override;
  RunPopups GetRunPopups() const override;
  Routine OpenFreeGamePopup() override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;

  void PlaySpinSFX() override;
  void PlayScatterHitSFX() override;

 private:
  Routine PlayIntro();
  Routine ChangeWild(SpinResult result);
  Routine ChangeWildSymbols(int reelIndex, int startRow, int dir);
  void ReturnStickyWilds();

  Ref<Slot78_MainBg> m_MainBg;
  Ref<Slot78_ReelBg> m_ReelBg;
  std::vector<Ref<Symbol>> m_StickyWilds;  // The pooled wilds that the expansions move.
  ScatterLoop _loopScatterCoroutine;
};

// The reef behind the reels: one figure with a day and a night loop, and the turns between them.
class Slot78_MainBg final : public Component {
 public:
  enum class ModeType { NORMAL = 0, NORMAL_TO_FREEGAME = 1, FREEGAME = 2, FREEGAME_TO_NORMAL = 3 };

  Routine Intro();
  void SetMode(ModeType mode);

 protected:
  void OnCreate() override;

 private:
  void Restart();

  Ref<Skeleton> bgAnimation;
};

// The frame of the reels, which fades in and flashes at the intro and at every change of mode.
class Slot78_ReelBg final : public Component {
 public:
  Routine FadeInNormalReelBg();

 protected:
  void OnCreate() override;

 private:
  Ref<Node> payline;
  Ref<Node> normalBg;
  std::vector<Ref<Sprite>> normalBgSprites;
};

// A frame that lights around its symbol while the symbol is hit.
class Slot78_SymbolFrame final : public Component {
 public:
  void Bind(Binder& b) override;

  bool playFlag() const { return m_PlayFlag; }
  void setPlayFlag(bool value);

  void OnChangeSymbolState(SymbolParam param);
  void OnChangeValue(int value);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Ref<Node> m_Frame;
  Ref<Skeleton> m_Animation;
  Ref<Node> m_Transform;
  Ref<Symbol> m_Symbol;
  bool m_PlayFlag = false;
};

// Sounds while a reel's acceleration glow is shown.
class Slot78_ReelAccel final : public SoundWhileShown {
 public:
  void Bind(Binder& b) override;
};

// Free spins are won: the start button pops in once the title has appeared.
class Slot78_FreespinsPopup final : public ButtonsAfterTitlePopup {};

// The run's total counts up; the close button, and for a player who is signed in and has won
// something the share button, pop in after it has appeared.
class Slot78_TotalPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

 private:
  Style GetStyle() const override;

  float m_TimeForAppear = 1.5f;
};

}  // namespace lumora
