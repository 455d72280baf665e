#pragma once

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

class SettingPopupAccount;
class SettingPopupEnvironment;

// Shows either the switches or the social accounts. The switches are saved at every closing.
class SettingPopup final : public CustomPopup, public TakesArguments<SettingArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const SettingArguments& arguments) override { SetMode(arguments.accountMode); }
  void SetMode(bool accountMode) { _accountMode = accountMode; }

 private:
  void OnCreate() override;
  void OpenAction() override;
  void CloseAction() override;

  Ref<SettingPopupAccount> _account;
  Ref<SettingPopupEnvironment> _environment;
  bool _accountMode = false;
};

}  // namespace lumora
