#pragma once

#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot68/slot68.h"
#include "slot/engine/reels/reel_layout.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {

class AnimatedNumberCount;
class BaseSlotModel;
class ReelController;
class Text;
class WorldText;

// A money bag: its prize over the bag, in the low prize font below five total bets and in the
// high one from five on. A bag keeps its multiplier as it moves between reels; the machine decides
// what it shows (Slot68::OnChangeSymbolReel).
class Slot68_BucksSymbol final : public PrizeSymbol {
 public:
  void Bind(Binder& b) override;

  // Shows multiplier x total bet; multiplier 0 keeps the one it has, or draws one.
  void UpdateBukcsPrize(int64_t multiplier, int64_t totalBet);
  void UpdateBukcsPrize(int64_t totalBet);
  // The server's coins, as they are; the multiplier is how many whole total bets they make.
  void UpdateServerPrize(int64_t coins, int64_t totalBet);
  // At a new total bet: the multiplier kept, or one drawn for a bag that has none.
  void ShowAtBet(Coins totalBet) override;
  void SetFont(int64_t multiplier);
  void SetText(int64_t value);
  int64_t Multiplier() const { return _multiplier; }

 protected:
  void OnCreate() override;
  void OnPrizeShown(Coins bet) override;

 private:
  const Ref<Slot68>& slot();

  std::vector<Ref<WorldText>> _prizeTextList;
  Ref<Slot68> _slot;
  int64_t _multiplier = 0;
};

// An ordinary symbol: on the board of the hold and spin it is drawn in its dim look.
class Slot68_NormalSymbol final : public Component {
 public:
  void OnChangeReel(int reelIndex);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Ref<Symbol> _symbol;
  Ref<Slot68> _slot;
};

// The engine's grid layout, on the board of cells. The template places the reels itself; nothing
// calls it.
class Slot68_ReelLayout final : public ReelLayout {};

// The board above the reels: the four jackpots on two pairs of boards that change places every
// few seconds (GRAND with MINOR, MAJOR with MINI), a won jackpot's board held in front and
// playing its win, and beneath them one of four panels: the game's sign, the free spins left, the
// respins left, or the total of a collection.
class Slot68_Top final : public JackpotHUD {
 public:
  static constexpr int kHighPair = 0;
  static constexpr int kLowPair = 1;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool value) override;
  void OnFreespinProgress(int current, int total) override;

  void Init(BaseSlotModel& model);
  void ResetTop();
  void TransformJackpotBoard();
  void StartJackpotBoard();
  void StopJackpotBoard();
  void SetHigh();
  void SetLow();
  void StartJackpotAnimation(Slot68::JackpotType type);
  void StopJackpotAnimation();
  void OnRespinActive(bool value);
  void StartRespinCount(int count);
  void OnRespinProgress(int remainedCount);
  void StartTotalRespinCoin();
  void UpdateTotalRespinCoin(Coins winCoin, float duration);
  void SkipTotalRespinCoin();
  void OnCompleteRespinCoinCount();
  void Dispose();

  bool IsPlaying() const { return blink; }
  bool IsPlayingAnimation() const { return _isPlayingAnimation; }
  int prevCount() const { return _prevCount; }

 protected:
  // A won board is let go by the machine's spin, not by the reels starting.
  void OnSpinStart() override {}

 private:
  static void ShowPanel(const Ref<Node>& panel, bool shown);
  static void ShowCount(const Ref<AnimatedNumberCount>& count, int value, bool counted);
  void ClearCounts();

  bool _isUsed = true;
  Ref<Node> _normal;
  Ref<Node> _free;
  Ref<Node> _respin;
  Ref<Node> _jackpot;
  Ref<AnimatedNumberCount> _freeCountText;
  Ref<AnimatedNumberCount> _respinCountText;
  Ref<AnimatedNumberCount> _totalPrizeText;
  SFXAudioClipInfo _sfxRespinCount;

  BaseSlotModel* _model = nullptr;
  Ref<Slot68> _slot68;
  bool _isPlayingAnimation = false;
  int _prevCount = 0;
  bool _listensToTotal = false;
};

}  // namespace lumora
