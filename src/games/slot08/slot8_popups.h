#pragma once

#include "platform/input/pointer.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class AnimatedNumberCountImage;
class Button;
class CanvasGroup;

// One kind of free spins, as a button of the choice form.
class Slot8_ChoiceItem final : public Component, public PointerHoverHandler {
 public:
  void Bind(Binder& b) override;

  // Fades in, and then takes clicks.
  void Open();
  void Active();
  void Deactive();
  void SetInteractable(bool interactable);
  void SetFreespinCount(int value);

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

  int m_Choice = 0;  // The kind that it stands for.
  int FSCount = 0;   // The spins that it offers.
  Event<int> OnPick;

 protected:
  void OnCreate() override;

 private:
  Routine OpenAction();
  void OnClickListener();

  Ref<AnimatedNumberCountImage> m_FreespinCount;
  Ref<Skeleton> m_Anim;
  SFXAudioClipInfo sfxOver;
  Ref<Button> m_Button;
};

// Announces free spins, in one of three forms: a few spins with a start button, a choice of kinds
// for many, and spins that are added.
class Slot8_FSPopup final : public AutoClosePopup {
 public:
  using ChoiceCallback = Callback<int, int>;  // The kind, and its spins.

  void Bind(Binder& b) override;

  // However the popup closes, `onChoiceCallback` then gets a kind: the default, if none was picked.
  void Open(int freeCount, ChoiceCallback onChoiceCallback, CloseCallback onCloseCallback = {});
  void Extra(int freeCount, CloseCallback onCloseCallback = {});

  void Pick(int choice);
  void FreeSpinStart();
  void onSpaceInput() override { FreeSpinStart(); }
  void Close() override;

 protected:
  void OnCreate() override;

 private:
  static constexpr int kNoChoice = -1;

  bool OffersChoice() const;
  int SpinsOf(int choice) const;
  Routine FreeSpinNormal();
  void FreeSpinChoice();
  Routine PlayPickDirection(int choice);
  Routine ExtraFreespin();
  void ActiveExtraAnim();
  void DeactiveExtraAnim();
  void HideForms();

  float m_WaitTime = 5;
  int m_defaultChoice = 1;
  Ref<Skeleton> m_ChoicePopup;
  std::vector<Ref<Slot8_ChoiceItem>> _items;
  Ref<Node> m_NormalPopup;
  Ref<CanvasGroup> m_NormalGroup;
  Ref<AnimatedNumberCountImage> m_FreeCountImage;
  Ref<Button> m_ButtonStart;
  Ref<Node> m_ExtraPopup;
  Ref<CanvasGroup> m_ExtraGroup;
  Ref<AnimatedNumberCountImage> m_ExFreeCountImage;
  Ref<Skeleton> _skelExtraPopup;
  Ref<Node> _extraTextTransform;

  ChoiceCallback m_OnChoiceCallback;
  int m_Choice = kNoChoice;
  int m_FreeCount = 0;
};

// Its content grows from nothing as it fades in, and then stands at rest.
class Slot8_FSResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeIn = 0.5f,
            .lockedFor = 0.5f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .scaleIn = {.from = 0, .to = 1, .seconds = 0.5f, .ease = Ease::OutCubic}};
  }
};

}  // namespace lumora
