#pragma once

#include <optional>

#include "account/inbox/inbox_row.h"
#include "app/core/model/inbox_model.h"
#include "platform/render/picture.h"

namespace lumora {

class AsyncButton;
class Button;
class CanvasGroup;
class IconInbox;
class Image;
class Text;

// One entry of the inbox, with the button that collects it, reads it or follows it.
class InboxItem final : public InboxRow {
 public:
  void Bind(Binder& b) override;

  void UpdateItem() override;
  void Remove(Callback<InfinityBaseItem&> callback) override;

  // Asks the inbox to claim the entry. The collect button does so, and is busy until
  // `ClaimComplete`.
  void ClickCollect();
  void ClaimComplete() { _isClaimComplete = true; }
  Node& RewardStart() const;
  Vec3 GetRewardStartPos() const;

  std::optional<InboxItemInfo> Info;

 private:
  void OnCreate() override;

  void UpdateIconAndBG();
  void UpdateContents();
  void ShowButton(const Component& shown);
  void SetScrolling(bool enabled);

  Routine ClaimItem();
  void ClickConnectFB();
  void ClickRead();
  void CloseInbox();

  Ref<IconInbox> _icon;
  Ref<Text> _message;
  Ref<Text> _subMessage;
  Ref<Text> _singleRewards;
  Ref<AsyncButton> _collectButton;
  Ref<Button> _connectButton;
  Ref<Button> _readButton;
  Ref<Image> _bg;
  Picture _bgPurple;
  Picture _bgBlue;
  Picture _bgRed;
  Picture _bgYellow;

  Ref<CanvasGroup> _group;
  bool _isClaimComplete = false;
};

}  // namespace lumora
