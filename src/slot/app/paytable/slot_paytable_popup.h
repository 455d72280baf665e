#pragma once

#include <string>
#include <vector>

#include "framework/popups/popup.h"
#include "framework/screen/resolution_detecter.h"
#include "platform/render/picture.h"

namespace lumora {

class BaseSlotModel;
class Button;
class Canvas;
class Image;
class ListView;

// A game's paytable. Its template "PayTable" (see "kit/slot/paytable") only names the pictures,
// which come from the content server. It closes by itself when a page cannot be loaded.
class SlotPaytablePopup : public Popup {
 public:
  static constexpr const char* kName = "PayTable";  // The template's name and the popup's id.

  // Opens and initialises the paytable of that game. `onClose` also runs when there is none.
  static void Open(const BaseSlotModel& game, Callback<> onClose);

  void Bind(Binder& b) override;

  using Popup::Init;
  void Init(int slotKind, Callback<bool> onCloseCallback);
  void Close() override;

  void OnClickLeft();
  void OnClickBackTo();
  void OnClickRight();
  void ListPageEventHandler(int index) { _currentPageIndex = index; }
  void UpdateResolution(ScreenResolution resolution, float ratio);

  int CurrentPage() const { return _currentPageIndex; }

  bool LoadComplete = false;  // Keys act on the popup only from then on.

 protected:
  void OnDestroy() override { IgnoreReversedGraphics(true); }

 private:
  void IgnoreReversedGraphics(bool ignore);
  Routine Build();
  void ShowSpinner();
  Routine LoadFrame();
  Routine LoadPages();
  // None for an empty name, and after a failure.
  Task<Picture> LoadPicture(std::string name);

  void CreatePages();
  void PlaceButtons();
  void PlaceTitle();
  void MaskPages();
  void ShowContents(bool shown);
  void SetMark(int page);

  Ref<Image> _bg;
  Ref<Image> _titleBG;
  Ref<Button> _left;
  Ref<Button> _backTo;
  Ref<Button> _right;
  Ref<Node> _pages;
  Ref<ListView> _listView;

  // A position of 0 leaves the matter to the template, or to the automatic layout.
  int _paytablePosX = 0;
  int _paytablePosY = 0;
  int _paytableTitlePosX = 0;
  int _paytableTitlePosY = 0;
  int _paytablePagePosY = 0;
  float _buttonOffsetX = -40;
  float _buttonOffsetY = 50;
  bool _useAutoResolution = true;
  bool _useMaskTransform = false;
  float _maskWidth = 0;
  float _maskHeight = 0;
  bool _useCustomButtonPos = false;
  float _leftButtonPosX = 0;
  float _leftButtonPosY = 0;
  float _backToButtonPosX = 0;
  float _backToButtonPosY = 0;
  float _rightButtonPosX = 0;
  float _rightButtonPosY = 0;
  bool _leftButtonRotate180 = false;  // Lets one picture serve for both arrows.
  bool _rightButtonRotate180 = false;
  float _buttonsScale = 1;
  float _paytableImagesScale = 1;

  // An empty name keeps the template's picture. The "On" pictures are the pressed looks.
  std::string _paytableTitleImage;
  std::string _paytableBG;
  std::string _leftBtnImage;
  std::string _leftOnBtnImage;
  std::string _backtoBtnImage;
  std::string _backtoOnBtnImage;
  std::string _rightBtnImage;
  std::string _rightOnBtnImage;
  std::vector<std::string> _paytableImages;

  std::vector<Picture> _payTableSprite;
  std::string _imageUrlPath;
  int _currentPageIndex = 0;
  Vec2 _imageSize{0, 0};
  Vec2 _oriTableSize{1, 1};
  Ref<Node> _spinner;
  int _slotKind = 0;
  Ref<Canvas> _popupRayCaster;
  Callback<bool> m_OnCloseCallback;
};

}  // namespace lumora
