#pragma once

#include <string>
#include <vector>

#include "app/framework/popups/custom_popup.h"
#include "features/events/stamps/stamp_album.h"
#include "platform/tweens/tween.h"

namespace lumora {

class Animator;
class RowLayout;
class ScrollView;
class Toggle;
struct SoundStruct;

// The stamp album: a page for each stage, a stage's sets, a set's stamps and one stamp's detail.
// The reward of a complete set or stage is offered as soon as that is looked at.
class StampCollectionPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override;

  // The page after or before the one nearest to `position`, which counts in pages from 0. Half-way
  // between two pages is the one in the direction of travel.
  static int AdjacentPage(float position, int pageCount, bool next);

 private:
  static constexpr int kNone = -1;

  // The panel that offers the reward of a set or of a stage.
  struct CompletionPanel {
    void SetInteractable(bool interactable) const;
    void Open() const;

    Ref<PopupAnimator> panel;
    Ref<Button> closeButton;
    Ref<Toggle> shareToggle;
  };

  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

  void WireButtons();
  void InitPopup();
  void DataClear();
  Task<bool> LoadAlbum();
  Routine ReloadPopup();
  void GoBack();
  // A `set` of `kNone` claims the stage's own reward.
  Routine ClaimCoroutine(int stage, int set);
  Task<bool> ClaimReward(int stage, int set, CompletionPanel completion);
  static void Play(const SoundStruct& sound);

  // stamp_collection_popup_pages.cpp
  ScrollView& PageList() const;
  int PageCount() const { return static_cast<int>(_items.size()); }
  void CentrePages();
  void FocusOpenStage();
  void UpdateStageList();
  void OnStageListScroll();
  void MoveStage(bool next);
  void StartDrag();
  void EndDrag();
  void SlideToPage(int page);
  void SelectStage(int stage);

  // stamp_collection_popup_book.cpp
  void ShowSetList(bool shown);
  void UpdateSetList(bool updateAll);
  void ShowStageInfo(const SCStage& stage);
  void OfferStageReward(const SCStage& stage);
  void SelectSet(int set);
  void UpdateItemList();
  void OfferSetReward(const SCSet& set);
  void SelectItem(int stamp);
  void UpdateItemInfo();
  void ShowIcon(const Node& icon, int set, int stamp, const Ref<Button>& loadedOn = nullptr);
  void ShowRarity(const Node& rarity, const SCItem* item);

  Ref<PopupAnimator> _selectStages;
  std::vector<Ref<Animator>> _items;
  Ref<RowLayout> _contentLayoutGroup;
  Ref<Button> _prevButton;
  Ref<Button> _nextButton;

  Ref<PopupAnimator> _inStage;
  Ref<Button> _backButton;
  Ref<Animator> _inStageSetList;
  Ref<Animator> _inStageStampList;
  Ref<Animator> _setCompleteRewardAnim;

  CompletionPanel m_stageComplete;
  std::vector<Ref<Node>> _stageCompleteDecoList;
  CompletionPanel m_setComplete;

  Ref<PopupAnimator> _stampInfo;
  Ref<Button> _stampInfoCloseButton;
  std::vector<Picture> _stampRarity;

  Ref<PopupAnimator> _info;
  Ref<Button> _infoOpenButton;
  Ref<Button> _infoCloseButton;

  std::vector<Ref<Button>> _setButtons;
  std::vector<Ref<Button>> _stampButtons;
  std::string _keepSpiningMessage;  // In place of the description of a stamp that is missing.

  StampAlbum m_album;
  int m_SelectedStage = kNone;
  int m_SelectedSet = kNone;
  int m_SelectedItem = kNone;
  Tween m_slide;
};

}  // namespace lumora
