#pragma once

#include "account/common/feature_popup.h"
#include "app/core/model/inbox_reward.h"

namespace lumora {

class AsyncButton;
class CountIndicator;
class InboxItem;
class InfinityBaseItem;
class InfinityScrollView;

// Lists the rewards that wait on the server, to be collected one by one or all at once.
class InboxPopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

  Ref<InfinityScrollView> InfScrollView() const { return _scrolView; }
  // For developers: puts a sample entry at the front of the model.
  static void AddTextInboxItems();

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void Clear() override;

  // Shows the list or the empty picture. True when there are no entries.
  bool CheckEmpty();
  void SetUPView();
  void ShowCount();

  void OnSelectItem(InfinityBaseItem& row);
  Routine ClaimCoroutine(Ref<InboxItem> row);
  // Opens the popup that plays this kind of reward, if there is one.
  static bool IsPopupReward(const InboxReward& reward, int inboxID);
  Routine AllCollectCoroutine();

  Ref<InboxItem> _itemDefault;
  Ref<InfinityScrollView> _scrolView;
  Ref<AsyncButton> _allCollectButton;
  Ref<CountIndicator> _countIndicator;  // Optional.
  Ref<Node> _emptyObject;
  Ref<Button> _btnFriends;
  Ref<Button> _btnBonus;
};

}  // namespace lumora
