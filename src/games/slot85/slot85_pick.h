#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/popups/auto_close_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/audio/sound_clip.h"
#include "platform/base/coins.h"

namespace lumora {

class Button;
class Skeleton;
class Slot85_SpriteNumberCount;

// The pick board: twelve face-down coins, of which each pick turns one over, until three of the
// server's kind show. The kinds are revealed in an order dealt before the first pick, wherever
// the player taps: the outcome's three among the first nine, every other kind twice there and
// once after. Kind 2 shows five total bets on its coin, kind 3 twenty.
class Slot85_PickPopup final : public AutoClosePopup {
 public:
  static constexpr int MAX_CHOICE = 3;
  static constexpr int kCoins = 12;
  static constexpr int kKinds = 4;
  enum class SkelCoinType { Default = 0, Open = 1, Win = 2, Appear1 = 3, Appear2 = 4, Appear3 = 5 };
  enum class SkelSkin { Symbol1 = 0, Symbol2 = 1, Symbol3 = 2 };
  enum class SkelBGType { Appear = 0, AppearText = 1 };
  enum class WinType { Free = -1, Jackpot = 0, Multiplier5 = 5, Multiplier20 = 20 };

  // The reveal order for an outcome of 1 to 4.
  static std::vector<int> DealKinds(int pickIndex);
  // The prize a revealed kind shows on its coin, 0 for none.
  static Coins PrizeOf(int kind, Coins totalBet);

  void Bind(Binder& b) override;
  void OpenPick(int pickIndex, Coins winCoin, Coins totalBet, float autoCloseDelay,
                Callback<bool> jackpotCallback, CloseCallback onCloseCallback);
  // Picks for the player: the next coin of the order drawn for the automatic picks.
  void PickItem();
  void OnCompleteIntroAnim() {}

  bool IsReady() const { return _isReady; }
  const std::vector<int>& resultIndexList() const { return _resultIndexList; }
  int hits() const { return static_cast<int>(_hitSkelList.size()); }
  // Coins turned over so far.
  int picks() const { return _isDealt ? kCoins - static_cast<int>(_randomPickList.size()) : 0; }

 protected:
  void OnCreate() override;

 private:
  Routine MiniGameCoroutine();
  Routine StartCoinAnimCoroutine();
  Routine ChoiceCompleteCoroutine();
  Routine TextTweenCoroutine(int index, Coins coin);
  void OnClickItem(int index);
  void SetPickSkin(Skeleton& coin, int kind);
  void TextSetGray(int index);
  void Reset();

  std::vector<Ref<Button>> _buttonList;
  std::vector<Ref<Slot85_SpriteNumberCount>> _textList;
  SoundClip _bgmPick;
  SFXAudioClipInfo _sfxMatchUp, _sfxPreMatchUpAppearCoin, _sfxPreMatchUpRotateCoin, _sfxCoinClick,
      _sfxPickComplete;

  std::vector<Ref<Skeleton>> _buttonSkelList;
  std::vector<int> _resultIndexList;
  std::deque<int> _resultQueue;
  std::vector<int> _randomPickList;
  std::vector<Ref<Skeleton>> _hitSkelList;
  std::vector<Ref<Skeleton>> _nohitSkelList;
  int _pickIndex = 0;
  Coins _jackpotCoin = 0;
  Coins _totalBet = 0;
  Callback<bool> _jackpotCallback;
  bool _isReady = false;
  bool _isDealt = false;
  RoutineHandle _shiniyCoroutine;
};

}  // namespace lumora
