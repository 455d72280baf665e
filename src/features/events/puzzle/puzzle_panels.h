#pragma once

#include <string>

#include "account/common/inbox_claim.h"
#include "platform/render/picture.h"

namespace lumora {

class Animator;
class Button;
class CanvasGroup;
class Image;
class NumberCount;
class PuzzlePopup;
class Text;

// A panel over the puzzle's board that shows the popup's pending reward and collects it.
class PuzzleRewardPanel : public Component {
 public:
  void Bind(Binder& b) override;

  void Init(PuzzlePopup& parent);
  void Open(Coins coins, Callback<> closeCallback);
  void Collect();
  void Close();

 protected:
  void OnCreate() override;

  // For a panel with an animator.
  virtual void OpenMotion() = 0;
  virtual void CloseMotion() {}
  virtual void OnClaimed(const InboxClaim& claim) = 0;

  Ref<Animator> _anim;  // Optional.
  Ref<CanvasGroup> _canvasGroup;
  Ref<Text> _titleText;
  Ref<Text> _bodyText;

 private:
  Routine CollectCoroutine();

  Ref<NumberCount> _rewardText;
  Ref<Button> _collectButton;
  Ref<PuzzlePopup> _parent;
  Callback<> _closeCallback;
};

// For a pair. It closes while the coins fly.
class PuzzleMatchup final : public PuzzleRewardPanel {
 public:
  void Bind(Binder& b) override;
  void PostUpdateTitleText(std::string text);
  void PostUpdateBodyText(std::string text);
  void PostUpdateCardImage(Picture sprite);

 private:
  void OpenMotion() override;
  void OnClaimed(const InboxClaim&) override { Close(); }

  Ref<Image> _cardImg;
};

// For a stage. It closes when the coins have landed.
class PuzzleClear final : public PuzzleRewardPanel {
 public:
  static constexpr const char* TITLE_TEXT = "Back to the ";
  static constexpr const char* BODY_TEXT_HEAD = "You found the all Symbols at ";
  static constexpr const char* BODY_TEXT_TAIL =
      "\r\nCollect your Reward and uncover another Symbol!";

  void Bind(Binder& b) override;
  void PreUpdateBg(Picture sprite);
  void UpdateTexts(const std::string& stageTitle);

 private:
  void OpenMotion() override;
  void CloseMotion() override;
  void OnClaimed(const InboxClaim& claim) override;
  Routine CloseAfter(CollectEffector::Collecting flight);

  Ref<Image> _bg;
};

}  // namespace lumora
