#pragma once

#include <string>
#include <vector>

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"
#include "platform/base/color.h"
#include "platform/tweens/tween.h"

namespace lumora {

class ProfileModifyItem;
class ScrollView;
class TextField;

// Lets the player choose an avatar from its pages, and a new name.
class ProfileModifyPopup final : public CustomPopup, public TakesArguments<ProfileModifyArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const ProfileModifyArguments& arguments) override;

  // Pages count from 1.
  void SetPage(int page, bool anim);
  int GetPageIndex(int avatarId) const { return (avatarId + _itemPerPage - 1) / _itemPerPage; }

  // What it opens with and, once the server has agreed, what the player chose.
  std::string UserName;
  int AvatarID = ProfileModifyArguments::kNoAvatar;
  Vec3 OpenPos{0, 0, 0};

 private:
  static constexpr int _itemPerPage = 8;
  static constexpr int kNoPage = -1;

  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void Clear() override;

  void CreatePages();
  void CreateAvatars();
  void CreateFBUserAvatar();
  ProfileModifyItem& AddCell();
  void DeterminePage();
  void RemovePages();
  void RemoveAvatars();

  void OnPrev() { SetPage(_currentPage - 1, true); }
  void OnNext() { SetPage(_currentPage + 1, true); }
  void OnAvatarSelect(const ProfileModifyItem& cell);
  void OnApply();
  void OnInputText();
  void WriteNameError(std::string message);
  void ResetInput();
  std::string TypedName() const;
  Routine ModifyProfile();

  Ref<Button> _applyButton;
  Ref<Button> _prev;
  Ref<Button> _next;
  Ref<TextField> _inputName;
  Ref<Node> _avatarContainer;  // The strip of pages.
  Ref<ScrollView> _sr;
  float _widthPerPage = 0;
  Ref<Node> _pageObject;
  Ref<ProfileModifyItem> _item;

  std::vector<Ref<Node>> _pages;
  std::vector<Ref<ProfileModifyItem>> _items;
  int _selectedAvatarID = 0;
  int _avatarCount = 0;
  int _totalPage = 1;
  int _currentPage = kNoPage;
  Tween _tween;
  Color _defaultColor = kWhite;
  int m_nameLimit = 0;
  bool _nameError = false;  // The input holds a message instead of a name.
};

}  // namespace lumora
