#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/pools/object_pool.h"
#include "framework/popups/auto_close_popup.h"
#include "framework/screen/resolution_detecter.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/events/event.h"
#include "slot/engine/model/spin_result.h"

namespace lumora {

class AnimatedNumberCount;
class BaseSlotModel;
class Button;
class Skeleton;
class SlotMachine;

// The bonus game: peppers drop onto free cells of a board of five reels and three rows, step by
// step with a respin banner between, until the board holds one pepper for each of the server's
// values or is full. Then each pepper shows its value, reel by reel and from the top, and a counter
// adds them up; the jackpot's value (-2) adds nothing and ends the game on the jackpot popup
// instead of the bonus result. The server has decided the win; the cells and the timing are the
// client's. A skip button shortens the reveal. Nothing is credited here.
class Slot40_MinigamePopup final : public AutoClosePopup {
 public:
  static constexpr int kReels = 5;
  static constexpr int kRows = 3;  // Counted from the top.
  static constexpr int kCells = kReels * kRows;
  static constexpr int kStartingSymbols = 3;

  struct BonusSymbol {
    Ref<Node> parent;
    Vec3 pos{};  // Of the table, before the screen's adjustment.
    Ref<Skeleton> symbol;
    int reel = -1;
    int row = -1;
    explicit operator bool() const { return static_cast<bool>(symbol); }
  };
  struct BonusPos {
    int reel = 0;
    int row = 0;
    friend bool operator==(const BonusPos&, const BonusPos&) = default;
  };

  void Bind(Binder& b) override;

  using AutoClosePopup::Init;
  // Starts a fresh game on the result's `extras`. At most one value a cell is played: values past
  // the fifteenth have no cell, and a list of fewer than three starts with as many symbols.
  void Init(BaseSlotModel& model, SlotMachine& machine, SpinResult spinData,
            ObjectPool<Skeleton>& bonusSymbolPool, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void Skip();

  void ShowBonusSymbol(const Ref<Node>& parent, Vec3 pos, int rowIndex, int reelIndex);
  // A cell outside the board counts as taken.
  bool HasBonusSymbol(int reel, int row) const;
  BonusSymbol GetBonusSymbol(int reel, int row) const;
  bool IsExistSymbolPos(int reel, int row) const;
  void AddSymbolPos(int reel, int row);
  void ResetBonusSymbolPos();
  void DownBonusSymbols();
  static bool IsJackpot(const SpinResult& spinData);
  void HandleResolutionListener(ScreenResolution resolution, float ratio);

  // How many symbols a step drops, of those still to show.
  static int SymbolsForStep(int remaining);

  const std::vector<BonusSymbol>& bonusSymbols() const { return _bonusSymbolList; }
  int showCount() const { return _showCount; }
  int totalCount() const { return _totalCount; }
  int stepCount() const { return m_stepCount; }
  // The values shown by the reveal so far, and the symbols they went to.
  const std::vector<int64_t>& revealedValues() const { return m_revealed; }
  const std::vector<BonusPos>& revealedCells() const { return m_revealedCells; }

 protected:
  void OnDestroy() override;

 private:
  Routine Begin();
  Routine StartGame();
  Routine AddShowBonusSymbol();
  Routine PlaceBonusSymbol(float delay, BonusPos cell);
  Routine PlaySpinSoundLater();
  Routine SweepDown(Ref<Node> sweep, float delay);
  Routine EndGame();
  Routine RevealValue(BonusSymbol record, int64_t value, int64_t total, int onBoard);
  Routine WaitOrSkip(float seconds, int onBoard);
  Routine OpenJackpotPopup(SpinResult result);
  Routine OpenMinigameResultPopup(SpinResult result);
  void BuildSymbolPositions();
  int FreeCellCount() const;
  std::array<Ref<Node>, kReels> Sweeps() const;

  Ref<Node> _intro;
  Ref<Node> _bonus0;
  Ref<Node> _bonus1;
  Ref<Node> _bonus2;
  Ref<Node> _bonus3;
  Ref<Node> _bonus4;
  Ref<Skeleton> _respin;
  Ref<AnimatedNumberCount> _bonusWinText;
  Ref<Node> _endObject;
  Ref<Button> _skipButton;
  Ref<Node> _board;  // What the symbols stand on.

  SFXAudioClipInfo _infroSFX;
  SFXAudioClipInfo _bgm1SFX;
  SFXAudioClipInfo _bgm2SFX;
  SFXAudioClipInfo _reelSpinSFX;
  SFXAudioClipInfo _reelStopSFX;
  SFXAudioClipInfo _reelRespinSFX;
  SFXAudioClipInfo _chilliSFX;
  SFXAudioClipInfo _winSFX;
  SFXAudioClipInfo _winCoinSFX;
  SFXAudioClipInfo _bonusResultSFX;
  SFXAudioClipInfo _jackpotSymbolSFX;
  SFXAudioClipInfo _jackpotSFX;
  SFXAudioClipInfo _jackpotBgmSFX;

  Ref<BaseSlotModel> _model;
  Ref<SlotMachine> _machine;
  SpinResult _spinData;
  ObjectPool<Skeleton>* _bonusSymbolPool = nullptr;
  Extras _extraSymbolList;
  std::vector<BonusSymbol> _bonusSymbolList;
  std::vector<BonusPos> _bonusPosList;
  int _showCount = 0;
  int _totalCount = 0;
  bool _skipable = false;

  // The sweeps fall from the top of the screen to its foot, each over the same time.
  float _startPosY = 550;
  float _endPosY = -550;
  float _downDelayTime = 4;
  ScreenResolution _resolution = ScreenResolution::UNKNOWN;
  std::array<std::array<Vec3, kReels>, kRows> _symbolPos{};

  Subscription m_skipClick;
  int m_stepCount = 0;
  int m_counted = 0;  // Symbols whose value the reveal has counted.
  std::vector<int64_t> m_revealed;
  std::vector<BonusPos> m_revealedCells;
};

}  // namespace lumora
