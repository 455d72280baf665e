#pragma once

#include "features/bonus/vault/vault_view.h"
#include "platform/events/event.h"

namespace lumora {

class CanvasGroup;
class IconVIPCard;
class NumberCount;

// The vault's panel, with its coins or with what keeps it locked.
class LobbyVaultUI final : public VaultView {
 public:
  void Bind(Binder& b) override;
  void Init() override;

  // For the end of the animation of a vault that has just become full.
  void OnCompleteMaxoutFirst();

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  void Listen();
  void Show(const VaultInfo& vault) override;
  bool IsMaxout(const VaultInfo& vault) const override { return vault.coin >= vault.maxCoin; }
  void OnTap(const VaultInfo& vault) override;
  void ShowVIPLimit();
  void FlashLockNotice();

  Ref<NumberCount> _coinText;
  Ref<Node> _vipObj;
  Ref<IconVIPCard> _vipCard;
  // These three are optional, as is `_levelText`.
  Ref<CanvasGroup> _lockNoticeObj;
  Ref<Text> _limitText;
  Ref<Text> _lockText;

  Subscription m_vipChanges;
};

}  // namespace lumora
