#pragma once

#include <string>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/geometry.h"
#include "platform/tweens/curve.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/slot_data_info.h"
#include "slot/engine/model/spin_result.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/reel_strips_helper.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

class HighlightPanel;
class Skeleton;
class Slot41;

// The strips of the bonus reels, one reel each: "bonus", and "superbonus" after three wilds. A
// strip is built in blocks of four entries, and a result's column is merged in so that the mega
// symbols that it cuts stand whole around it.
class Slot41_BonuspinReelStripsHelper {
 public:
  static constexpr int kBlock = 4;  // Entries of a mega symbol, and rows of the bonus reels.

  Slot41_BonuspinReelStripsHelper() = default;
  Slot41_BonuspinReelStripsHelper(const SharedList<SlotDataReelStrips>& reelStripsList,
                                  const SharedList<SlotDataMysterySymbols>& mysterySymbolsList,
                                  std::string defaultMode) {
    Init(reelStripsList, mysterySymbolsList, std::move(defaultMode));
  }
  void Init(const SharedList<SlotDataReelStrips>& reelStripsList,
            const SharedList<SlotDataMysterySymbols>& mysterySymbolsList, std::string defaultMode);

  const std::string& mode() const { return m_strips.mode; }
  void SetMode(std::string mode) { m_strips.mode = std::move(mode); }

  // The whole strip, from a random block on.
  ReelStrips CreateReelStrips(int reelIndex) const;
  // A strip that stops on a result's column, given from its top row down.
  ReelStrips CreateReelStrips(int reelIndex, const SharedList<int>& symbolIdList) const;
  ReelStrips AppendReelStrips(ReelStrips reelStrips, bool findAndMerge) const;

  void SetRandomMysterySymbols() { m_strips.SetRandomMysterySymbols(); }
  void AddMysterySymbol(int currentID, int newID) { m_strips.AddMysterySymbol(currentID, newID); }
  void RemoveMysterySymbol(int id) { m_strips.RemoveMysterySymbol(id); }
  void RemoveAllMysterySymbols() { m_strips.RemoveAllMysterySymbols(); }
  int ConvertMysterySymbol(int symbolID) const { return m_strips.ConvertMysterySymbol(symbolID); }
  SharedList<SharedList<int>> GetReelStripIdListWithMode(std::string_view mode) const {
    return m_strips.GetReelStripIdListWithMode(mode);
  }

 private:
  ReelStripsSymbolInfo EntryOf(int id) const { return {ConvertMysterySymbol(id), id, 0}; }

  ReelStripsHelper m_strips;  // Parses the texts and keeps the mode and the mystery symbols.
};

// A bonus reel's spin: it slows from full speed to `m_EndSpeed`, lands only where a block of four
// begins so that mega symbols come in whole, and shows mega pieces in motion in looks of their own.
class Slot41_VerticalBonuspin final : public VerticalSpin {
 public:
  void Bind(Binder& b) override;

  float m_ReduceDuration = 1;
  float m_EndSpeed = 15;
  Curve m_ReduceCurve = Ease::Linear;

  // The look of a symbol that comes in: a mega piece in motion has its own.
  void SetMegaSymbolState(Symbol& symbol, SymbolState state, int subIndex);

 protected:
  // No nudge events, and a nudge waits for `StartNudge` also after a forced stop.
  Steps GetSteps() const override {
    return {.raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  void CreateDefaultSymbols() override;
  float FullSpinSpeed(float elapsed) const override;
  SymbolState IncomingState(const Symbol& symbol, SymbolState state) const override;
  void BeginSlowdown() override;
  Task<std::optional<Landing>> SeekTarget() override;
  int TargetStripIndex() const override;
  // The approach to the stop follows the slowdown curve, as the bounce does.
  Routine Land(Landing landing) override;

 private:
  SymbolState MegaStateOf(int stripIndex, SymbolState state) const;
  // The entries from the stop on that belong to the first one's symbol.
  int m_runLength = 0;
};

// The bonus spin's module over the three middle reels: its own three reels, the two wild figures of
// the outer reels, the intro and the reel frame.
class Slot41_BonuspinReel final : public SlotUIModule {
 public:
  static constexpr float kBonusSpinSeconds = 5;

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  // The set-up, for the machine that the module serves.
  void SetUp(Slot41& machine);

  void Reset(Vec2 leftWildPos, Vec2 rightWildPos, const std::optional<SpinResult>& spinResult);
  Routine SpinCoroutine();
  void StartSpin();
  // The bonus spin's answer: every bonus reel stops on its column of main reel 1.
  void OnSpinHandler(const SpinResult& result);
  void SetReelStrip(const SharedList<int>& symbols, const std::string& mode);
  void Hide();
  void SetActiveBG(bool bActive);
  void MatchMainReelSymbols(const std::optional<SpinResult>& spinResult);
  static int GetWildSymbol(const std::optional<SpinResult>& spinResult);
  int GetWildSymbolCnt() const { return wildSymbolCount; }
  bool IsSuper() const { return wildSymbolCount > kLeastWildsOfSuper; }
  void ResetSymbols(bool hideHighlightSymbols);
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                  int otherIndex, bool ignoreStickySymbols);
  Ref<Symbol> GetHitHighMegaSymbol() const;
  Routine HitMegaSymbol();
  void StartLoopHitSymbolsAndDrawPaylines();
  Routine StartLoopHitSymbolsAndDrawPaylinesDelay(float delay);
  void StopLoopHitSymbolsAndDrawPaylines();
  void ShowHighlightPanel();
  void HideHighlightPanel();
  bool HasHightlightPanel() const { return !m_HighlightPanelArray.empty(); }
  bool IsSpin() const;
  // The bonus reels have their result's strip: they may stop.
  bool HasResultStrip() const { return m_hasResultStrip; }
  // The layer is drawn over the main reels.
  bool IsInFront() const;

  const Ref<ReelController>& reels() const { return RespinReelController; }
  const Slot41_BonuspinReelStripsHelper& strips() const { return m_ReelStripsHelper; }

  static constexpr int kLeastWildsOfSuper = 2;  // More wilds than this make a super bonus.

  // The strips' texts unless the template gives others: top piece first, in blocks of four.
  static constexpr const char* kBonusReelStrip =
      "36864, 69632, 135168, 266240, 4, 4, 4, 4, 34816, 67584, 133120, 264192, 8, 8, 8, 8, 33792, "
      "66560, 132096, 263168, 16, 16, 16, 16, 33024, 65792, 131328, 262400, 32, 32, 32, 32, 32896, "
      "65664, 131200, 262272, 32832, 65600, 131136, 262208, 33280, 66048, 131584, 262656";
  static constexpr const char* kSuperBonusReelStrip =
      "40960, 73728, 139264, 270336, 8, 8, 8, 8, 36864, 69632, 135168, 266240, 4, 4, 4, 4, 34816, "
      "67584, 133120, 264192, 16, 16, 16, 16, 33792, 66560, 132096, 263168, 32, 32, 32, 32, 33280, "
      "66048, 131584, 262656, 33024, 65792, 131328, 262400, 32896, 65664, 131200, 262272, 32832, "
      "65600, 131136, 262208";
  std::string BonusReelStrip = kBonusReelStrip;
  std::string SuperBonusReelStrip = kSuperBonusReelStrip;

 protected:
  void OnDestroy() override;

 private:
  void OnReelEndHandler(int reelIndex, Reel& reel);
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel);
  static void SetDepth(const Ref<Node>& node, float z);
  void SetDepths(bool inFront);
  static void PlayWildAnimation(const Ref<Skeleton>& wild, std::string_view name, bool loop);

  Ref<Node> NormalReelBG;
  Ref<Node> RespinBG;
  Ref<Skeleton> RespinIntro;
  Ref<Skeleton> RespinReel;
  Ref<Skeleton> WildSymbolL;
  Ref<Skeleton> WildSymbolR;
  Ref<ReelController> RespinReelController;
  SFXAudioClipInfo BonusIntroSFX;
  SFXAudioClipInfo SuperBonusIntroSFX;
  SFXAudioClipInfo BonusSpinReelSFX;
  SFXAudioClipInfo BonusSpinStopReelSFX;
  SFXAudioClipInfo MegaSymbolHit_HIGH1_SFX;
  SFXAudioClipInfo MegaSymbolHit_HIGH2_SFX;
  SFXAudioClipInfo MegaSymbolHit_HIGH3_SFX;
  SFXAudioClipInfo MegaSymbolHit_HIGH4_SFX;

  float reelPosition = 0;
  float normalReelBGPosition = 0;
  float respinBGPosition = 0;
  int wildSymbolCount = 0;
  float wildSymbolPosY_left = 0;
  float wildSymbolPosY_right = 0;
  float reelIntroAniTime = 0;
  Slot41_BonuspinReelStripsHelper m_ReelStripsHelper;
  std::vector<Ref<HighlightPanel>> m_HighlightPanelArray;
  RoutineHandle m_HitSymbolsAndDrawPaylinesSeq;
  RoutineHandle m_spin;
  Ref<Slot41> m_machine;
  bool m_hasResultStrip = false;
  bool m_isSetUp = false;
};

}  // namespace lumora
