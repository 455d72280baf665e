#include "account/profile/profile_modify_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/common/failure_alert.h"
#include "account/profile/profile_modify_item.h"
#include "app/core/requests/lm_http.h"
#include "app/framework/extensions/ui_rect_extension.h"
#include "app/net/http/error_codes.h"
#include "app/net/user/user.h"
#include "framework/text/string_util.h"
#include "framework/text/utf8.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace lumora {
namespace {

constexpr int kBuiltInAvatars = 35;
constexpr int kOwnPicture = 0;
constexpr size_t kShortestName = 3;
constexpr float kSlideSeconds = 0.2f;
constexpr Color kErrorColor{1, 0, 0, 1};

}  // namespace

LUMORA_COMPONENT(ProfileModifyPopup);

void ProfileModifyPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_applyButton", _applyButton);
  b.Field("_prev", _prev);
  b.Field("_next", _next);
  b.Field("_inputName", _inputName);
  b.Field("_avatarContainer", _avatarContainer);
  b.Field("_sr", _sr);
  b.Field("_widthPerPage", _widthPerPage);
  b.Field("_pageObject", _pageObject);
  b.Field("_item", _item);
}

void ProfileModifyPopup::SetArguments(const ProfileModifyArguments& arguments) {
  UserName = arguments.userName;
  AvatarID = arguments.avatarID;
  OpenPos = arguments.openPos;
}

void ProfileModifyPopup::OnCreate() {
  CustomPopup::OnCreate();
  _pageObject->SetActive(false);
  _item->SetNodeActive(false);
  _applyButton->onClick.Subscribe(this, &ProfileModifyPopup::OnApply);
  _prev->onClick.Subscribe(this, &ProfileModifyPopup::OnPrev);
  _next->onClick.Subscribe(this, &ProfileModifyPopup::OnNext);
  _inputName->onSelect.Subscribe(this, &ProfileModifyPopup::OnInputText);
  _sr->SetEnabled(false);
  _defaultColor = _inputName->Label()->GetColor();
  m_nameLimit = _inputName->characterLimit;
}

Routine ProfileModifyPopup::Ready() {
  if (UserName.empty() && AvatarID == ProfileModifyArguments::kNoAvatar) {
    UserName = User::Me().UserName;
    AvatarID = User::Me().AvatarID.Get();
  }
  _avatarCount = kBuiltInAvatars + (User::Me().IsGuest() ? 0 : 1);
  ResetInput();
  _isReady = true;
  co_return;
}

void ProfileModifyPopup::OpenAction() {
  CustomPopup::OpenAction();
  _mainContent->SetLocalPosition(OpenPos);
  _group->SetAlpha(0);
  _inputName->Placeholder()->SetText(UserName);
  _totalPage = GetPageIndex(_avatarCount);
  CreatePages();
  CreateAvatars();
  UIRectExtension::SetWidth(*_avatarContainer, _widthPerPage * _totalPage);
  DeterminePage();
}

void ProfileModifyPopup::Clear() {
  CustomPopup::Clear();
  ResetInput();
  RemoveAvatars();
  RemovePages();
}

void ProfileModifyPopup::CreatePages() {
  // It is opened again without a `Clear` when that happens during its close animation.
  RemoveAvatars();
  RemovePages();
  for (int i = 0; i < _totalPage; ++i) {
    Node& page = Instantiate(*_pageObject, _avatarContainer);
    page.SetName(fmt::format("page_{}", i + 1));
    page.SetActive(true);
    UIRectExtension::SetX(page, _widthPerPage * i);
    _pages.push_back(page);
  }
}

void ProfileModifyPopup::CreateAvatars() {
  if (_avatarCount > kBuiltInAvatars) CreateFBUserAvatar();
  for (int id = 1; id <= kBuiltInAvatars; ++id) AddCell().UpdateItem(id);
}

void ProfileModifyPopup::CreateFBUserAvatar() {
  AddCell().UpdateItem(kOwnPicture, User::Me().Picture.Get());
}

ProfileModifyItem& ProfileModifyPopup::AddCell() {
  ProfileModifyItem& cell = Instantiate(*_item, _pages.at(_items.size() / _itemPerPage));
  cell.SetNodeActive(true);
  cell.OnSelect.Subscribe(this, &ProfileModifyPopup::OnAvatarSelect);
  _items.push_back(cell);
  return cell;
}

void ProfileModifyPopup::DeterminePage() {
  for (const Ref<ProfileModifyItem>& cell : _items) {
    if (cell->AvatarID == AvatarID) cell->Select();
  }
  SetPage(1, false);
}

void ProfileModifyPopup::RemovePages() {
  for (const Ref<Node>& page : std::exchange(_pages, {})) page->Destroy();
  _currentPage = kNoPage;
}

void ProfileModifyPopup::RemoveAvatars() {
  for (const Ref<ProfileModifyItem>& cell : std::exchange(_items, {})) cell->GetNode().Destroy();
}

void ProfileModifyPopup::SetPage(int page, bool anim) {
  page = std::clamp(page, 1, _totalPage);
  if (std::exchange(_currentPage, page) == page) return;

  const float x = -_widthPerPage * (page - 1);
  _tween.Kill();
  if (anim) {
    _tween = SlideXTo(_avatarContainer, x, kSlideSeconds).Ease(Ease::OutCubic);
  } else {
    UIRectExtension::SetX(*_avatarContainer, x);
  }
  _prev->SetInteractable(page > 1);
  _next->SetInteractable(page < _totalPage);
}

void ProfileModifyPopup::OnAvatarSelect(const ProfileModifyItem& cell) {
  _selectedAvatarID = cell.AvatarID;
}

std::string ProfileModifyPopup::TypedName() const {
  return std::string(StringUtil::Trim(_inputName->GetText()));
}

void ProfileModifyPopup::OnApply() {
  if (_nameError) return;
  const size_t length = Utf16Length(TypedName());
  if (length > 0 && length < kShortestName) return WriteNameError("Minimun 3 chracters required");
  StartRoutine(ModifyProfile());
}

void ProfileModifyPopup::WriteNameError(std::string message) {
  _nameError = true;
  _inputName->Label()->SetColor(kErrorColor);
  _inputName->characterLimit = 0;  // A message may be longer than a name.
  _inputName->SetText(std::move(message));
}

void ProfileModifyPopup::OnInputText() {
  if (_nameError) ResetInput();
}

void ProfileModifyPopup::ResetInput() {
  _nameError = false;
  _inputName->Label()->SetColor(_defaultColor);
  _inputName->characterLimit = m_nameLimit;
  _inputName->SetText("");
}

Routine ProfileModifyPopup::ModifyProfile() {
  const std::string name = TypedName().empty() ? UserName : TypedName();
  const int avatarID = _selectedAvatarID;
  const RequestPtr request = co_await LMHTTP::Instance().ModifyProfile(avatarID, name);
  if (request->IsSuccess()) {
    User::Me().UserName = UserName = name;
    User::Me().AvatarID.Set(AvatarID = avatarID);
    Close();
  } else if (request->ErrorCode() == ServerError::ERROR_INVALID_NAME) {
    WriteNameError("This name is not available.");
  } else {
    kWarningAlert.Open(request);
  }
}

}  // namespace lumora
