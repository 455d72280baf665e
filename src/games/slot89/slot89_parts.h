#pragma once

#include <string>
#include <vector>

#include "app/core/constants.h"
#include "framework/counting/animated_number_count.h"
#include "framework/motion/curve_motion.h"
#include "slot/kit/board/prize_symbol.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/sprite_digits.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Animator;
class Skeleton;
class Slot89;

// Gold on a symbol that stands on a golden cell: the skin follows the symbol's value.
class Slot89_BrisdelSkin final : public Component {
 public:
  enum class SkinType { nomal = 0, gold = 1 };
  static constexpr const char* kSkinNames[] = {"nomal", "gold"};

  void Bind(Binder& b) override;
  void SetBrisdelSkin(int value);
  void UpdateChangeValue();
  const char* skin() const { return m_skin; }

  std::vector<Ref<Skeleton>> _skel;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnChangeValue(int value) { SetBrisdelSkin(value); }
  void OnChangeReel(int reelIndex);

  Ref<Symbol> m_symbol;
  const char* m_skin = kSkinNames[0];
};

// A honey pot's coins: the server's on a result row, a decoy while it passes by.
class Slot89_CoinTrigger final : public PrizeSymbol {
 public:
  void UpdateCoin(int64_t value);
  Coins coins() const { return prize().At(1); }
};

// The framework's arc mover, whose curve values the design clamps to -2..2.
class Slot89_CurveMotion final : public CurveMotion {
 public:
  Slot89_CurveMotion() {
    MIN_CURVE = -2;
    MAX_CURVE = 2;
  }
};

// One row of pots beside a jackpot: a jar that lands on a comb fills the next pot.
class Slot89_Jackpotitem final : public Component {
 public:
  void Bind(Binder& b) override;
  void UpdateCount();
  void StartBonus();
  void EndBonus();
  void ResetCount();
  Vec3 GetNextPotPosition() const;
  int GetCount() const { return m_currentCount; }
  int Length() const { return static_cast<int>(_activePots.size()); }

  std::vector<Ref<Node>> _activePots;
  Ref<Node> _potBoard;

 protected:
  void OnCreate() override { EndBonus(); }

 private:
  int m_currentCount = 0;
};

// The four jackpots, the first amounts at once and later ones counted, with a row of pots beside
// each that bonus spins fill.
class Slot89_JackpotHUD final : public JackpotHUD {
 public:
  static constexpr const char* kHitBools[] = {"Jackpot_hit_grand", "Jackpot_hit_major",
                                              "Jackpot_hit_minor", "Jackpot_hit_mini"};

  void Bind(Binder& b) override;
  void OnFreespinActive(bool on) override { m_isFreeGame = on; }
  void StartJackpotAnimation(int type);
  void StopJackpotAnimation();
  void UpdateItemCount(int type);
  void SetBonusTrigger(bool on);
  Vec3 GetNextPotPosition(int type) const;
  int GetCurrentCountInPot(int type) const;
  // Every row that holds as many as its pots, or more, is emptied.
  void CheckFullCount();
  bool isPlayingAnimation() const { return m_isPlayingAnimation; }

  std::vector<Ref<Slot89_Jackpotitem>> _items;
  Ref<Animator> _animator;

 private:
  Slot89_Jackpotitem* Row(int type) const;

  bool m_isFreeGame = false;
  bool m_isPlayingAnimation = false;
};

// A counting amount in the shared picture digits, whose glyphs hold the point and every unit
// letter: "1.5M" keeps its point, and a billion reads "B". Thousands separators are not drawn:
// 1,234,567 is seven digits.
class Slot89_SpriteNumberCount final : public AnimatedSpriteDigitCount {
 public:
  Slot89_SpriteNumberCount() {
    glyphs = kPictureDigits;
    glyphs[glyphs.find(',')] = '\0';  // A place kept, so that the others keep their sprites.
  }
  // The tag of one character, or nothing.
  std::string GetEmoji(char character) const {
    return SpriteDigitTags(std::string_view(&character, 1), glyphs);
  }
};

// The start of free spins, or of bonus spins and respins: a picture by the count of spins.
class Slot89_StartPopup : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(int count, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }
  static int GetIndexByCount(int count);
  void UpdateCount(int count);

  std::vector<Ref<Node>> _countImgArr;
  Ref<Animator> _animator;

 protected:
  // The animator opens and closes it; the frame itself stays at rest.
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine Opening() override;
  Routine Outro() override;
};
class Slot89_FreespinStartPopup final : public Slot89_StartPopup {};
class Slot89_RespinStartPopup final : public Slot89_StartPopup {};

// A run's win: share unless a guest, collect, and OK beside them for none, the amount shown only
// for a win. Space does nothing.
class Slot89_FreespinEndPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  Ref<Animator> _animator;

 protected:
  Style GetStyle() const override {
    // As the start's, by its animator.
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::None,
            .buttons = ButtonRule::ShareAndCollectWithOKForNone};
  }
  Routine Opening() override;
  Routine Outro() override;
};

// A won jackpot in the skin of its tier, its amount counted in the sprite font. Collect and share
// click as they are pressed.
class Slot89_JackpotPopup final : public JackpotWinPopup {
 public:
  void Bind(Binder& b) override;
  using JackpotWinPopup::Init;
  void Init(int type, Coins winCoin, float autoCloseDelay, CloseCallback onCloseCallback = {});

  Ref<Skeleton> _skel;

 protected:
  Style GetStyle() const override {
    return {.intro = "toOpen",
            .loop = "Open",
            .loopAfter = 2,
            .buttonsUsableAfter = 2,
            .onSpace = SpaceAction::None,
            .buttonSound = &Constants::Sound::COMMON_CLOSE,
            .amountAfter = 0.3f,
            .buttons = ButtonRule::ShareAndCollect};
  }
  Routine Outro() override;
  void OnDeactivate() override;
};

// Markers of the templates, with nothing to do.
class Slot89_SkeletonSMB final : public Component {};
class Slot89_SymbolJackpotTrigger final : public Component {};
class Slot89_SymbolWildTrigger final : public Component {};
class Slot89_WildTrigger final : public Component {};

}  // namespace lumora
