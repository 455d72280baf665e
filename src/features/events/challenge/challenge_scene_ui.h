#pragma once

#include <vector>

#include "platform/base/coins.h"
#include "platform/events/callback.h"
#include "platform/scene/component.h"

namespace lumora {

class Animator;
class Button;
class ChallengeModel;
class ChallengeScene;
class Image;
class NumberCount;
class Text;

// What lies over the card pack: the player's coins and gems, and the congratulations panel.
class ChallengeSceneUI final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init(ChallengeScene& parent, Callback<> onComplete);
  // Shows the totals of the pack. `onCollect` runs when the cards' coins and gems take off.
  void OpenCongrat(Callback<> onCollect);

 private:
  void OnCreate() override;

  void UpdateTopUI();
  void UpdateRewards();
  void UpdateCardImages();
  void OnCoinChanged(const Coins& coins);
  void OnGemChanged(const int& gems);
  void OnCollect();
  void OnComplete();
  Routine CollectCoroutine();

  Ref<NumberCount> _coin;
  Ref<NumberCount> _gem;
  Ref<Animator> _cong;
  Ref<Button> _btnCollect;
  Ref<Button> _btnComplete;
  Ref<Node> _coinDest;
  Ref<Node> _gemDest;
  Ref<Text> _rewardCoin;
  Ref<Text> _rewardGem;
  Ref<Text> _rewardBonus;
  Ref<Node> _bonusDailySpin;
  Ref<Image> _cardLeft;
  Ref<Image> _cardRight;
  Ref<Image> _cardLeftAdd;
  Ref<Image> _cardRightAdd;
  std::vector<Ref<Image>> _cardOrigins;
  ChallengeModel* _chModel = nullptr;
  Ref<ChallengeScene> _parent;
  Callback<> _onCollect;
  Callback<> _onComplete;
  bool m_countsUp = false;  // After the counters first show the player's amounts.
};

}  // namespace lumora
