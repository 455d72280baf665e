#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/reels/held_cells.h"

namespace lumora {

class AnimatedNumberCount;
class Skeleton;
class Slot46_AnimatedNumberCount;
class Text;

// Hatchery Fortune: nine reels of one cell each, read like a book and stopped in that order. Golden
// eggs (128, 256) stick to their cells while the server grants respins, and five to nine of them
// win a jackpot; three nests (512) on the rising diagonal start an egg spin that needs no answer,
// in which every cell lands an egg with a prize or a blank; three suns (1024) on the falling
// diagonal start free spins.
class Slot46 : public VeskSlotMachine {
 public:
  static constexpr int JACKPOT_SYMBOL_INDEX = 128;
  static constexpr int JACKPOT_RESPIN_SYMBOL_INDEX = 256;
  static constexpr int BONUS_SYMBOL_INDEX = 512;
  static constexpr int FS_SYMBOL_INDEX = 1024;
  static constexpr int BONUS_EGG_INDEX = 2048;
  static constexpr int BONUS_EGG_COUNT = 8;  // 2048 to 2055, one drawn for each look.
  static constexpr int BLANK_SYMBOL_INDEX = 4096;
  static constexpr int EXTRA_SYMBOL_START_INDEX = 4;
  static constexpr int MINIMUM_BUCKS_COUNT = 5;
  static constexpr int MAXIMUM_BUCKS_COUNT = 9;
  static constexpr int NUM_COLUMNS = 9;
  static constexpr char POPUP_JACKPOT_ID[] = "Slot46_JackpotPopup";
  static constexpr char POPUP_FREESPIN_START_ID[] = "Slot46_FreeSpinStartPopup";
  static constexpr char POPUP_FREESPIN_RESULT_ID[] = "Slot46_FreeSpinResultPopup";
  static constexpr char BONUS_MODE[] = "bonus";

  static bool IsJackpotSymbol(int id) {
    return id == JACKPOT_SYMBOL_INDEX || id == JACKPOT_RESPIN_SYMBOL_INDEX;
  }
  static bool IsEgg(int id) { return id >= BONUS_EGG_INDEX && id < BLANK_SYMBOL_INDEX; }
  // Nests on the reels of the egg line: the answer's `extras` hold the eggs' prizes then.
  static bool StartsEggBonus(const SpinResult& result);
  // The answer's jackpot symbols by cell, from entry 4 on, as `extras` marks them: 128 or 256 where
  // a cell holds one. In an answer that starts the egg bonus, whose entries are prizes, a prize is
  // never taken for a jackpot symbol: the board tells which cells hold one.
  static Extras JackpotMarksOf(const SpinResult& result);

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin() override;
  void Spin(SpinOptions options) override;

  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;
  Routine OpenBucksPopup(int bucks) override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;

  // Jackpot symbols visible in the current result.
  int currentBucksCount() const { return _bucksCount; }
  // The largest `bucks` of the current result's pays reaches `minimumBucksCount`.
  bool IsJackpot() const;
  // Per reel: how many results of the run so far marked a jackpot symbol there.
  const std::array<int, NUM_COLUMNS>& bucksIdxArr() const { return _bucksIdxArr; }
  bool isBonusStart() const { return _isBonusStart; }
  bool isBonusEnd() const { return _isBonusEnd; }
  // A random egg look; the game itself draws them where it needs them.
  static int getBonusSymbolID();

  // Listeners for the template: the reels' anticipation decorations end with the last reel.
  void OnEndReelAccDeco(int reelIndex);

 protected:
  void OnSlotMachineEnter() override;

  Routine SpinState() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine EndResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine BucksCoroutine(SpinResult spinData) override;
  Routine RespinCoroutine(SpinResult spinData) override;
  Routine ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                     bool showHighlightPanel) override;

  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine ShowScatterSymbols() override;
  void LoadSymbols() override;

  void PlayNormalBGM() override;
  void PlayFreespinBGM() override;
  void PlaySpinSFX() override;
  void StopSpinSFX() override;

 private:
  // ---- Set-up
  void InitAnim();
  void InitBucksInfo();
  void ResetJackpotDisplay();
  void AddPopups();
  void StopRespinAnim();
  void StopBonusAnim();
  void StopExtraAnim();
  static void PlayBanner(const Ref<Skeleton>& banner);
  void InitBonusReelStripHeler();

  // ---- The result
  Coins OwnWinOf(const SpinResult& result) const;
  Routine HitSymbolsAndDrawPaylinesCoroutineInNormal(SpinResult spinData);
  // The amounts of the two egg passes: what the win display and the instant win show.
  WinAmounts BonusWinAmounts(const SpinResult& spinData, Coins own, Coins share) const;
  Routine ShowBonusWinAmounts(SpinResult spinData, WinAmounts amounts, bool drawsHits);

  // ---- Reel-stop cues, spin sounds and music
  void checkWaitingSymbolSound(int reelIndex, Reel& reel);
  void PlayReelAccDeco(int decoIndex);
  void StopReelAccDeco(int decoIndex);
  void ResetReelAccDecoSet();
  int ResultIdAt(int reel) const;
  void PlayAlarm();
  void PlayBGM();
  void PlayRespinBGM();
  void PlayBonusBGM();
  void StopMusic();

  // ---- The jackpot respin
  void UpdateBucksCount();
  void UpdateBucksInfo();
  void ResetBucksInfo();
  Routine PlayRespin();
  Routine PlayRespinAnim();
  void SetHitBucks();
  void PlayJackpotDisplay(int index);
  int LargestBucks() const;

  // ---- The egg bonus
  void UpdateBonusInfo();
  void SetBonusInActive();
  void SetBonusActive();
  void ResetBonusReelBG();
  void ResetBonusInfo();
  Routine ShowBonusScatterSymbols();
  Routine BonusSpinStartCoroutine();
  Routine BonusSpinEndCoroutine();
  Routine ShowBonusCoins();
  Routine HitSymbolsAndDrawPaylinesCoroutineInCaseBonusStart(SpinResult spinData);
  Routine HitSymbolsAndDrawPaylinesCoroutineInCaseBonusEnd(SpinResult spinData);
  void BonusSpin();
  void PlayBonusAnim();
  int64_t PrizeOf(int reel) const;

  // ---- Free spins
  void SetFreeSpinStartReels();
  void PlayExtraAnim();
  // Cells whose visible symbol (the sticky one first) has the scatter flag and the id.
  RowsByReel ScatterCellsOf(int id) const;
  Routine LightScatterCells(int id, SymbolState others, float seconds);

  ReelStripsHelper _bonusReelStripHelper;
  Ref<Skeleton> _respinAnim;
  Ref<Skeleton> _bonusAnim;
  Ref<Skeleton> _extraAnim;
  std::vector<Ref<Node>> _jackpotDisplayArr;  // By prize index, and one more that only hides.
  std::vector<Ref<Node>> _bonusReelBGArr;
  std::vector<Ref<AnimatedNumberCount>> _bonusTextArr;
  Ref<Text> _freeSpinCountText;
  Ref<Node> _freeWord;
  Ref<Node> _normalWord;
  Ref<Node> _bonusWord;
  Ref<AnimatedNumberCount> _bonusTotalText;
  std::vector<Ref<Slot46_AnimatedNumberCount>> _jackpotTextArr;
  std::vector<Ref<Node>> _reelAccDecoSet;  // 0-4-8, 2-4-6, and two scatters of a line.
  SoundClip _bgmEgg;
  SoundClip _bgmRespin;
  SoundClip _bgmJackpot;

  int _bucksCount = 0;
  std::array<int, NUM_COLUMNS> _bucksIdxArr{};
  bool _isBonusStart = false;
  bool _isBonusEnd = false;
  bool _hasBonus = false;
  int _sfxSpinIdx = 0;
  SoundClip _currentBGM;  // Empty after a stop.

  // Which cells a respin leaves still: those whose entry is a jackpot symbol.
  HeldCells m_held{
      {.cellCount = NUM_COLUMNS,
       .extrasStartIndex = EXTRA_SYMBOL_START_INDEX,
       .holds = [](int64_t entry) { return IsJackpotSymbol(static_cast<int>(entry)); }}};
};

}  // namespace lumora
