#pragma once

#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/spin_result.h"
#include "slot/kit/board/prize_symbol.h"

namespace lumora {

class Animator;
class AnimatedNumberCount;
class Renderer;
class Skeleton;
class Text;

// A lantern's prize, in whole line bets: a decoy as its reel spins, the server's as it lands.
// The machine tells it the symbol's states (`Slot87::OnPrizeSymbolState`).
class Slot87_BonusSymbol final : public PrizeSymbol {
 public:
  void RandomPrize();
  void AppearPrize();
  void UpdatePrize();
  void SetAmount(int64_t amount);
  void OnChangeSymbolState(SymbolState state);

  int64_t m_lAmount() const { return m_amount; }

 private:
  int64_t m_amount = 1;
};

// A coin that flies from a lantern to the meter.
class Slot87_FloatingBonus final : public Component {
 public:
  void Bind(Binder& b) override;
  void Move();

  Ref<Skeleton> anim;

 protected:
  void OnDeactivate() override;
};

// The ferry's meter: the coins that the lanterns of this bet have brought, the server's `progs[0]`,
// grown by each spin's prizes and emptied by a collect, whose look stays until the next spin. It
// also names the game or the free spins, with the spins left.
class Slot87_HUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnBetChange(Coins totalBet) override;
  void OnFreespinActive(bool on) override;
  void OnFreespinProgress(int current, int total) override;
  void SpinStateFromIdle() override;

  void UpdateTitle();
  void SetBonusText(int64_t bonus, bool animate);
  void CancelCollectAnim();
  void AccumulateBonus(const SpinResult& spinResult);
  void PlayCoin();
  void CollectBonus();

  int64_t currentBonus() const { return m_currentBonus; }
  bool bonusCollected() const { return m_bonusCollected; }

  Ref<Skeleton> meterCoin;
  Ref<AnimatedNumberCount> bonusText;
  Ref<AnimatedNumberCount> bonusTextCopy;
  Ref<Animator> bgAnim;
  Ref<Animator> reelAnim;
  Ref<Node> goodLuck;
  Ref<Node> normalTitle;
  Ref<Node> freeTitle;
  Ref<Text> freeCount;

 private:
  int64_t ProgOfBet() const;

  int64_t m_currentBonus = 0;
  bool m_isFreeGame = false;
  bool m_bonusCollected = false;
};

// The captain (symbol 1024) keeps to its cell except from its landing until it spins again,
// when its art may reach out over the reel's edge.
class Slot87_Symbol1024 final : public Component {
 public:
  void Bind(Binder& b) override;
  void Mask();
  void UnMask();
  void OnChangeSymbolState(SymbolParam state);

  Ref<Skeleton> _normal;
  Ref<Renderer> _renderer;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnDeactivate() override { m_appeared = false; }

 private:
  Ref<Symbol> m_symbol;
  bool m_appeared = false;
};

}  // namespace lumora
