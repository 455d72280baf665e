/*
 * Shows a game's paytable as a popup whose pictures are loaded by name when it opens. `Init`
 * resets the state, hides the contents and starts `Build`, which loads the frame and then the
 * pages, and only then lays everything out from the sizes of the loaded pictures. If a page is
 * missing the popup closes instead of showing a partial table. After that the buttons turn pages
 * through `SetMark` or close the popup, while `UpdateResolution` places it for the screen.
 */
#include "slot/app/paytable/slot_paytable_popup.h"

#include "app/core/constants.h"
#include "app/framework/images/my_load.h"
#include "app/framework/settings/project_info.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/list_view.h"
#include "platform/templates/binder.h"
#include "platform/templates/library.h"
#include "platform/tweens/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "slot/app/controls/pressed_look.h"
#include "slot/engine/model/base_slot_model.h"

namespace lumora {
namespace {

constexpr float kBackgroundAlpha = 0.5f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kRescaleSeconds = 0.35f;
constexpr float kSquareScreenFactor = 0.85f;
constexpr float kTitleGap = 40;
constexpr int kMaskSiblingIndex = 2;
// Half turns about x and z together equal one about y: the button is mirrored left to right, stays
// upright and faces away.
constexpr Vec3 kTurnedOver{180, 0, 180};

void ShowAtNativeSize(Image& image, Picture picture, float scale) {
  // The picture goes in first, because the native size is taken from it.
  image.SetPicture(std::move(picture));
  image.SetNativeSize();
  image.SetColor(kWhite);
  image.catchesPointer = true;
  image.GetNode().SetLocalPosition({0, 0, 0});
  image.GetNode().SetLocalScale(scale);
}

Image& FaceOf(const Button& button) { return *button.GetNode().Get<Image>(); }

}  // namespace

LUMORA_COMPONENT(SlotPaytablePopup);

void SlotPaytablePopup::Open(const BaseSlotModel& game, Callback<> onClose) {
  // The game's kind is copied into the callback, which runs once the popup is there. The caller's
  // `onClose` goes to the manager, and the popup's own close callback stays empty.
  PopupManager::Instance().OpenAsync<SlotPaytablePopup>(
      PopupOptions::New(game.assetBundleName, kName, kName, kBackgroundAlpha),
      {&game, [kind = game.kind()](SlotPaytablePopup& popup) { popup.Init(kind, {}); }},
      std::move(onClose));
}

void SlotPaytablePopup::Bind(Binder& b) {
  Popup::Bind(b);
  b.Field("_bg", _bg);
  b.Field("_titleBG", _titleBG);
  b.Field("_left", _left);
  b.Field("_backTo", _backTo);
  b.Field("_right", _right);
  b.Field("_pages", _pages);
  b.Field("_listView", _listView);
  b.Field("_paytablePosX", _paytablePosX);
  b.Field("_paytablePosY", _paytablePosY);
  b.Field("_paytableTitlePosX", _paytableTitlePosX);
  b.Field("_paytableTitlePosY", _paytableTitlePosY);
  b.Field("_paytablePagePosY", _paytablePagePosY);
  b.Field("_buttonOffsetX", _buttonOffsetX);
  b.Field("_buttonOffsetY", _buttonOffsetY);
  b.Field("_useAutoResolution", _useAutoResolution);
  b.Field("_useMaskTransform", _useMaskTransform);
  b.Field("_maskWidth", _maskWidth);
  b.Field("_maskHeight", _maskHeight);
  b.Field("_useCustomButtonPos", _useCustomButtonPos);
  b.Field("_leftButtonPosX", _leftButtonPosX);
  b.Field("_leftButtonPosY", _leftButtonPosY);
  b.Field("_backToButtonPosX", _backToButtonPosX);
  b.Field("_backToButtonPosY", _backToButtonPosY);
  b.Field("_rightButtonPosX", _rightButtonPosX);
  b.Field("_rightButtonPosY", _rightButtonPosY);
  b.Field("_leftButtonRotate180", _leftButtonRotate180);
  b.Field("_rightButtonRotate180", _rightButtonRotate180);
  b.Field("_buttonsScale", _buttonsScale);
  b.Field("_paytableImagesScale", _paytableImagesScale);
  b.Field("_paytableTitleImage", _paytableTitleImage);
  b.Field("_paytableBG", _paytableBG);
  b.Field("_leftBtnImage", _leftBtnImage);
  b.Field("_leftOnBtnImage", _leftOnBtnImage);
  b.Field("_backtoBtnImage", _backtoBtnImage);
  b.Field("_backtoOnBtnImage", _backtoOnBtnImage);
  b.Field("_rightBtnImage", _rightBtnImage);
  b.Field("_rightOnBtnImage", _rightOnBtnImage);
  b.Field("_paytableImages", _paytableImages);
  b.Handler("ListPageEventHandler", &SlotPaytablePopup::ListPageEventHandler);
}

void SlotPaytablePopup::Init(int slotKind, Callback<bool> onCloseCallback) {
  _slotKind = slotKind;
  m_OnCloseCallback = std::move(onCloseCallback);
  _currentPageIndex = 0;
  LoadComplete = false;
  _payTableSprite.clear();

  const std::string& contentPath = ProjectInfo::Instance()->cdnPath;
  // Cuts trailing slashes so that the joined path has just one: "root//" and "root" both give
  // "root/images/paytable/". For an empty path `find_last_not_of` returns `npos`, and adding 1
  // wraps it to 0, so the result starts at "/images".
  _imageUrlPath =
      contentPath.substr(0, contentPath.find_last_not_of('/') + 1) + "/images/paytable/";

  // A button that is turned over shows the pointer its back.
  _popupRayCaster = PopupManager::Instance().GetNode().Find("Canvas")->Get<Canvas>();
  IgnoreReversedGraphics(false);
  if (_leftButtonRotate180) _left->GetNode().SetLocalRotation(kTurnedOver);
  if (_rightButtonRotate180) _right->GetNode().SetLocalRotation(kTurnedOver);

  ShowContents(false);
  // Taken before the listener is added, because `UpdateResolution` scales the popup back to this
  // value.
  _oriTableSize = Vec2(GetNode().LocalScale());
  ResolutionDetecter::Instance().AddListener({this, &SlotPaytablePopup::UpdateResolution}, true);
  StartRoutine(Build());
}

void SlotPaytablePopup::Close() {
  // Closing is possible while pictures are still loading, and this ends the loading routine along
  // with any other.
  StopAllRoutines();
  // The canvas belongs to the popup manager, not to this popup, so the setting changed in `Init`
  // has to be put back for what opens next.
  IgnoreReversedGraphics(true);
  Popup::Close();
  m_OnCloseCallback.CallOnce(true);
}

void SlotPaytablePopup::IgnoreReversedGraphics(bool ignore) {
  if (_popupRayCaster) _popupRayCaster->ignoreReversedGraphics = ignore;
}

Routine SlotPaytablePopup::Build() {
  ShowSpinner();
  // The frame has to be there before the layout: `PlaceButtons` measures the back button's picture
  // and `PlaceTitle` the background's.
  co_await LoadFrame();
  co_await LoadPages();

  // `LoadPages` stops at the first failure, so a third page missing out of five leaves two
  // pictures, and the counts differ. An empty list of names closes the popup as well.
  if (!_payTableSprite.empty() && _payTableSprite.size() == _paytableImages.size()) {
    ShowContents(true);
    // Has to precede the two placing steps, as it sets the `_imageSize` they work from.
    CreatePages();
    PlaceButtons();
    PlaceTitle();
    if (_useMaskTransform) MaskPages();
    co_await Seconds(kSettleSeconds);
    LoadComplete = true;
  } else {
    Close();
  }
  if (_spinner) _spinner->SetActive(false);
}

void SlotPaytablePopup::ShowSpinner() {
  // The spinner is made once and then switched on and off. Without its template `_spinner` stays
  // null, which is why `Build` tests it before hiding it.
  if (!_spinner) {
    const Ref<Node> original = Library::BuiltIn().Template("Prefabs/Spinner");
    if (!original) return;
    _spinner = Instantiate(*original, GetNode());
  }
  _spinner->SetActive(true);
}

Routine SlotPaytablePopup::LoadFrame() {
  const std::pair<std::string, Ref<Image>> parts[] = {{_paytableBG, _bg},
                                                      {_paytableTitleImage, _titleBG},
                                                      {_leftBtnImage, FaceOf(*_left)},
                                                      {_backtoBtnImage, FaceOf(*_backTo)},
                                                      {_rightBtnImage, FaceOf(*_right)}};
  for (const auto& [name, image] : parts) {
    const Picture picture = co_await Inline(LoadPicture(name));
    // A part whose name is empty or whose picture did not load keeps what the template gave it, so
    // unlike a page it does not close the popup.
    if (picture) ShowAtNativeSize(*image, picture, 1);
  }

  const std::pair<std::string, Ref<Button>> pressedLooks[] = {
      {_leftOnBtnImage, _left}, {_backtoOnBtnImage, _backTo}, {_rightOnBtnImage, _right}};
  for (const auto& [name, button] : pressedLooks) {
    const Picture picture = co_await Inline(LoadPicture(name));
    const Ref<PressedLook> look = button->GetNode().Get<PressedLook>();
    // Only the picture is exchanged here; the size and position of the pressed look stay as they
    // are.
    if (picture && look) look->image->SetPicture(picture);
  }
}

Routine SlotPaytablePopup::LoadPages() {
  for (const std::string& name : _paytableImages) {
    const Picture page = co_await Inline(LoadPicture(name));
    // Going on would put later pages under the wrong numbers; stopping leaves the list short,
    // which `Build` detects.
    if (!page) co_return;
    _payTableSprite.push_back(page);
  }
}

// The name is taken by value because the coroutine still needs it after it has been suspended. An
// empty name gives an empty picture without a request.
Task<Picture> SlotPaytablePopup::LoadPicture(std::string name) {
  if (name.empty()) co_return Picture();
  const auto load = co_await MyLoad::Get(_imageUrlPath + name + ".png");
  co_return load->Texture();
}

void SlotPaytablePopup::ShowContents(bool shown) {
  // The background is not among these, so this does not hide it while the pages load.
  _listView->SetNodeActive(shown);
  _titleBG->SetNodeActive(shown);
  for (const Ref<Button>& button : {_left, _backTo, _right}) button->SetNodeActive(shown);
}

void SlotPaytablePopup::CreatePages() {
  // The first page stands for all: its unscaled size sets the list's area and the height by which
  // the buttons are placed, even if later pages differ or `_paytableImagesScale` is not 1.
  _imageSize = _payTableSprite.front().Size();
  _listView->GetNode().SetSize(_imageSize);
  for (size_t i = 0; i < _payTableSprite.size(); ++i) {
    Node& page = Node::Create("page" + std::to_string(i), _pages);
    ShowAtNativeSize(page.Add<Image>(), _payTableSprite[i], _paytableImagesScale);
    _listView->AddMultiItem(page);
  }
  _listView->JumpToFirst();
  // Only a positive value moves the list; zero or below leaves it where the template put it.
  if (_paytablePagePosY > 0) _listView->GetNode().SetLocalPosition({0, _paytablePagePosY, 0});
}

void SlotPaytablePopup::PlaceButtons() {
  const auto place = [this](Button& button, Vec2 automatic, Vec2 custom,
                            void (SlotPaytablePopup::*onClick)()) {
    button.GetNode().SetLocalPosition(Vec3(_useCustomButtonPos ? custom : automatic, 0));
    button.GetNode().SetLocalScale(_buttonsScale);
    button.onClick.Subscribe(this, onClick);
  };
  // With an offset of 20 and a back button picture 100 wide, the outer buttons stand at -120 and
  // 120. With a vertical offset of -30 and a page 600 high, all three are at -330, 30 below the
  // page's lower edge. `_useCustomButtonPos` replaces the positions of all three together.
  const float x = _buttonOffsetX + FaceOf(*_backTo).GetPicture().Size().x;
  const float y = _buttonOffsetY - _imageSize.y / 2;
  place(*_left, {-x, y}, {_leftButtonPosX, _leftButtonPosY}, &SlotPaytablePopup::OnClickLeft);
  place(*_backTo, {0, y}, {_backToButtonPosX, _backToButtonPosY},
        &SlotPaytablePopup::OnClickBackTo);
  place(*_right, {x, y}, {_rightButtonPosX, _rightButtonPosY}, &SlotPaytablePopup::OnClickRight);
}

void SlotPaytablePopup::PlaceTitle() {
  Vec3 position{_paytableTitlePosX, _paytableTitlePosY, 0};
  // The title counts as placed by the template once either coordinate is above zero: (-50, 10) is
  // used as it is, while (-50, -10) gives way to the computed position.
  if (_paytableTitlePosX <= 0 && _paytableTitlePosY <= 0) {
    position = {0, _paytableBG.empty() ? _imageSize.y : _bg->GetPicture().Size().y + kTitleGap, 0};
  }
  _titleBG->GetNode().SetLocalPosition(position);
}

void SlotPaytablePopup::MaskPages() {
  Node& panel = Node::Create("MaskPanel", GetNode());
  panel.Add<GraphicCast>();
  panel.Add<Mask>();
  panel.SetSize({_maskWidth, _maskHeight});
  panel.SetSiblingIndex(kMaskSiblingIndex);
  // The new panel clips the pages at the configured size, so their own mask and its graphic are
  // switched off; left on, they would clip a second time.
  if (const Ref<Graphic> graphic = _pages->Get<Graphic>()) graphic->SetEnabled(false);
  if (const Ref<Mask> mask = _pages->Get<Mask>()) mask->SetEnabled(false);
  _pages->SetParent(panel);
}

void SlotPaytablePopup::UpdateResolution(ScreenResolution resolution, float /*ratio*/) {
  const Vec3 present = GetNode().LocalPosition();
  Vec2 position{_paytablePosX, _paytablePosY};
  if (_useAutoResolution) {
    // In automatic mode (0, 0) means that no position was set, and the present one is the starting
    // point. Otherwise (0, 0) is taken literally.
    if (position == Vec2(0)) position = Vec2(present);
    // On a 4:3 screen a set position of (0, 100) becomes (0, 85).
    if (resolution == ScreenResolution::RESOLUTION_4_3) position *= kSquareScreenFactor;
  } else {
    CallAfter(kRescaleSeconds, {this, [this] { GetNode().SetLocalScale(Vec3(_oriTableSize, 1)); }});
  }
  GetNode().SetLocalPosition(Vec3(position, present.z));
}

void SlotPaytablePopup::OnClickLeft() { SetMark(_currentPageIndex - 1); }

void SlotPaytablePopup::OnClickRight() { SetMark(_currentPageIndex + 1); }

void SlotPaytablePopup::OnClickBackTo() {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_NAVI);
  Close();
}

void SlotPaytablePopup::SetMark(int page) {
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_NAVI);
  // Keeps the index on an existing page, so the click handlers can pass one step too far: with
  // four pages, 4 becomes 3 and -1 becomes 0. An empty list gives 0, because the outer `max` is
  // applied last.
  _currentPageIndex = std::max(0, std::min(page, _listView->Count() - 1));
  _listView->MoveTo(_currentPageIndex, _listView->movementDuration);
}

}  // namespace lumora
