#pragma once

#include <string>
#include <vector>

#include "account/common/feature_popup.h"

namespace lumora {

class IconAvatar;
class IconSlot;
class IconVIPCard;
class NumberCount;
class Text;
class Toggle;

// A player's profile as the server keeps it, with the way to the editor.
class ProfilePopup final : public FeaturePopup, public TakesArguments<ProfileArguments> {
 public:
  struct FavoriteSlot {
    int slotID = 0;
    std::string slotName;
    int spins = 0;
  };

  void Bind(Binder& b) override;
  void SetArguments(const ProfileArguments& arguments) override { UserID = arguments.userID; }

  std::string UserID;  // Empty for the player's own.

 private:
  // Where one favourite game is shown.
  struct SlotCard {
    void Bind(Binder& b);
    void Show(const FavoriteSlot& favorite) const;

    Ref<Node> node;
    Ref<IconSlot> _slot;
    Ref<Text> _slotName;
    Ref<NumberCount> _slotSpin;
  };

  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void ShowInfo();
  void ShowFavorites();
  void ShowNameAndAvatar();
  void OnPrivateChanged(bool on);
  void OpenEditorPopup();
  void OnEdiotClosed(const Ref<CustomPopup>& popup);

  Ref<IconAvatar> _avatar;
  Ref<NumberCount> _txtUsername;
  Ref<Node> _localDimmed;     // Shown below the editor.
  Ref<Node> _unDimmedObject;  // Hidden until the profile has loaded.
  Vec3 _modifyPos{0, 0, 0};
  Ref<Button> _editProfile;
  Ref<Toggle> _privateToggle;
  Ref<Node> _myinfoObject;
  Ref<Node> _favoriteObject;
  Ref<IconVIPCard> _vipIcon;
  Ref<Text> _txtVipPoint;
  Ref<Text> _txtFriends;
  Ref<Text> _txtLevel;
  Ref<Text> _txtMainLevel;
  std::vector<SlotCard> _slotObjectArr;
  Ref<Node> _wordObject;  // Optional: says that there is no favourite.

  Json _profileData;
  std::string _username;
  int _avatarid = 0;
  bool _isInit = false;  // From then on the private switch is the player's doing.
};

}  // namespace lumora
