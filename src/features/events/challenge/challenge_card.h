#pragma once

#include <vector>

#include "app/core/model/challenge_model.h"
#include "platform/events/callback.h"
#include "platform/input/pointer.h"
#include "platform/render/picture.h"

namespace lumora {

class Animator;
class ChallengeScene;
class Collider;
class Sprite;
class WorldText;

// The pictures of one grade of pack: whole, and its two halves.
struct ChallengeCardSprite {
  void Bind(Binder& b);

  PackType type = PackType::NONE;
  Picture origin;
  Picture left;
  Picture right;
};

// A card of the opened pack, face down until it is tapped. Its flip animation calls `CardFlipped`.
class ChallengeCard final : public Component, public PointerClickHandler {
 public:
  using Listener = Callback<ChallengeCard&>;

  void Bind(Binder& b) override;

  void Init(std::optional<ChallengeModel::CardData> card, Listener onSelect, Listener onFlipped);
  void EnableCollider();
  void OnTap();
  void CardFlipped();

  void OnPointerClick(const PointerEvent&) override { OnTap(); }
  bool AcceptsClicks() const override;

  bool IsHigh = false;

 private:
  void OnCreate() override;

  void UpdateFront(const ChallengeModel::CardData& card);
  void UpdateBack(PackType grade);
  void UpdateText(const ChallengeModel::CardData& card);

  Ref<WorldText> _valueText;
  Ref<Animator> _anim;
  Ref<Node> _coin;
  Ref<Node> _gem;
  Ref<Node> _dailyspin;
  Ref<Node> _normalEffect;
  Ref<Node> _highEffect;
  std::vector<Ref<Node>> _backs;
  Listener _onSelect;
  Listener _onFlipped;
  Ref<Collider> _coll;
};

// The closed pack, which a tap opens.
class ChallengeCardPack final : public Component, public PointerClickHandler {
 public:
  void Bind(Binder& b) override;

  void Init(ChallengeScene& parent, Callback<> callback);
  void OnTap();

  void OnPointerClick(const PointerEvent&) override { OnTap(); }
  bool AcceptsClicks() const override;

 private:
  void OnCreate() override;

  Ref<Sprite> _cardLeft;
  Ref<Sprite> _cardRight;
  Ref<Sprite> _cardLeftAdd;
  Ref<Sprite> _cardRightAdd;
  Callback<> _cb;
  Ref<Collider> _coll;
  Ref<ChallengeScene> _parent;
};

}  // namespace lumora
