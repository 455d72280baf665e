#pragma once

#include <vector>

#include "platform/events/event.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/spin_result.h"
#include "slot/kit/displays/sprite_digits.h"

namespace lumora {

class Animator;
class NumberCount;
class Skeleton;
class Slot85;
class Text;

// The amounts of the game's popups in the shared picture digits, the point and every unit letter
// among them; a grey write marks the coins of the pick board that lost.
class Slot85_SpriteNumberCount final : public SpriteDigitCount {
 public:
  static constexpr char kGrey[] = "#494949";

  Slot85_SpriteNumberCount() { glyphs = kPictureDigits; }
  void SetNumberGray() { WriteTinted(kGrey); }
};

// The panel over the reels: the progressives of `progs`, the progressive growing as coins land,
// the pick board's stages and result, and the free spins left.
class Slot85_ProgressiveHUD final : public SlotUIModule {
 public:
  // The names are the panel's animations.
  enum class SkelType { Default = 0, Collect = 1, PickStart = 2, pickResult = 3, GoodLuck = 4 };
  static constexpr char ANIM_BOOL[] = "isWin";
  static constexpr char kGoodLuck[] = "GOOD LUCK!";
  static constexpr char kFreeGames[] = "8 FREE GAMES";

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnFreespinActive(bool value) override;
  void OnFreespinProgress(int current, int total) override;

  void ShowFreespinBoard();
  void HideFreespinBoard();
  // The game's progressive with the spin's coins in it.
  void UpdateProgressive(Coins coin);
  void UpdateAnimation(SkelType type, Coins winCoin = 0, bool loop = false);

  const std::vector<Ref<NumberCount>>& texts() const { return _jackpotCoinTextList; }

 private:
  void OnProgs(const Progs& progs);

  std::vector<Ref<Skeleton>> _skelArr;
  std::vector<Ref<NumberCount>> _jackpotCoinTextList;
  Ref<Node> _freeObj;
  Ref<Text> _freeCountText;
  Ref<Animator> _textWinAnimator;

  Ref<Slot85> _slot74;  // The machine, under the name the design gives it.
  bool _isFirst = true;
  Subscription m_progs;
};

}  // namespace lumora
