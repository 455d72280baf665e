#include "account/friends/friends_popup.h"
#include "app/framework/widgets/vesk_button.h"
#include "platform/templates/binder.h"

namespace lumora {

// Leads from one tab of the friends popup to another.
class FriendsTabMoveButton final : public VeskButton {
 public:
  void Bind(Binder& b) override {
    VeskButton::Bind(b);
    b.Field("_friendTab", _friendTab);
  }

  void OnClick() { _parentPopup->MoveTab(_friendTab); }

 private:
  void OnStart() override {
    _parentPopup = GetNode().GetInParents<FriendsPopup>();
    if (!_parentPopup) DestroyComponent();
  }
  void ClickAction() override { OnClick(); }

  FriendsPopup::Tabs _friendTab = FriendsPopup::Tabs::Myfriends;
  Ref<FriendsPopup> _parentPopup;
};

LUMORA_COMPONENT(FriendsTabMoveButton);

}  // namespace lumora
