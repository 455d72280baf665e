#pragma once

#include "app/core/model/vault_model.h"
#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class Animator;
class Button;
class Text;
class WaitForHTTPReq;

enum class VaultType { MINI, NORMAL };

// What the vault's two buttons share: they follow the answers that fill and empty it.
class VaultView : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;

 protected:
  static constexpr char BOOL_MAXOUT[] = "isMaxout";
  static constexpr char BOOL_LOCKED[] = "isLocked";
  static constexpr char TRIGGER_SPIN[] = "isSpin";
  static constexpr char FORMAT_LEVEL[] = "UNLOCK Lv.{0}";

  void OnCreate() override;
  void OnDeactivate() override;

  // Shows the vault, and does so again after each answer until it is deactivated.
  void Follow();
  // None before the login has brought one.
  const VaultInfo* Vault() const;

  virtual void Show(const VaultInfo& vault) = 0;
  virtual bool IsMaxout(const VaultInfo& vault) const = 0;
  virtual void OnTap(const VaultInfo& vault) = 0;

  VaultType _currentType = VaultType::MINI;
  Ref<Animator> _rollingAnimator;
  Ref<Text> _levelText;
  Ref<Button> _button;
  bool _isMaxout = false;

 private:
  void OnAnswer(WaitForHTTPReq& answer);
  void UpdateState(bool playsSpin);

  bool _isAddedListener = false;
};

}  // namespace lumora
