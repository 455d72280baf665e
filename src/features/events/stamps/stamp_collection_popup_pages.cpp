// The row of stage pages.

#include <algorithm>
#include <cmath>

#include "app/core/constants.h"
#include "app/framework/popups/popup_animator.h"
#include "features/events/stamps/stamp_collection_popup.h"
#include "platform/animation/animator.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"

namespace lumora {
namespace {

// Seconds that a slide lasts, however many pages it crosses.
constexpr float kSlideSeconds = 0.2f;
// Within this part of a page from an end of the row, the arrow towards that end is locked.
constexpr float kEndMargin = 0.333f;

// Turns a page index into the scroll position from 0 to 1: page 2 of 5 gives 2 / 4 = 0.5. A single
// page gives 0, which also avoids a division by zero.
float PositionOf(int page, int pageCount) {
  return pageCount > 1 ? Clamp01(static_cast<float>(page) / (pageCount - 1)) : 0;
}

}  // namespace

ScrollView& StampCollectionPopup::PageList() const {
  return *_selectStages->GetNode().Find("List")->Get<ScrollView>();
}

// Pads both ends of the row with half the width that a page leaves free, so that the first and the
// last page can also stand in the middle. The width is read from the first item, so _items must
// not be empty.
void StampCollectionPopup::CentrePages() {
  const float margin = (GetNode().Size().x - _items.at(0)->GetNode().Size().x) / 2;
  _contentLayoutGroup->padding.left = _contentLayoutGroup->padding.right = std::trunc(margin);
  _selectStages->SetNodeActive(true);  // A hidden row is not laid out.
  _contentLayoutGroup->Invalidate();
  Layout::UpdateAll();

  Node& content = *PageList().content;
  content.SetAnchoredPosition({0, content.AnchoredPosition().y});
}

// Keeps the selected stage if the album has it. Otherwise the loop runs to its end, so the last
// open stage in the list wins. If there is none, the row stays where it is. Stage numbers count
// from 1, and a number below 1 stands on the last page.
void StampCollectionPopup::FocusOpenStage() {
  if (!m_album.Stage(m_SelectedStage)) {
    for (const SCStage& stage : m_album.m_stageList) {
      if (stage.status == StageStatus::On) m_SelectedStage = stage.number;
    }
  }
  if (!m_album.Stage(m_SelectedStage)) return;
  const int page = m_SelectedStage >= 1 ? m_SelectedStage - 1 : PageCount() - 1;
  PageList().SetHorizontalPosition(PositionOf(page, PageCount()));
}

void StampCollectionPopup::UpdateStageList() {
  OnStageListScroll();
  // The shorter of the two lists sets the limit, so neither is read past its end.
  for (size_t i = 0; i < std::min(_items.size(), m_album.m_stageList.size()); ++i) {
    const StageStatus status = m_album.m_stageList[i].status;
    _items[i]->SetBool("Dimmed", status != StageStatus::On);
    _items[i]->SetInteger("State", static_cast<int>(status));
    _items[i]->GetNode().Get<Button>()->SetInteractable(status == StageStatus::On);
  }
}

void StampCollectionPopup::OnStageListScroll() {
  const float pitch = _items.at(0)->GetNode().Size().x + _contentLayoutGroup->spacing;
  // The content moves left as the row advances, so its negated offset divided by the pitch gives
  // the page as a fraction. With 5 pages, the previous arrow works above 0.333 and the next arrow
  // below 3.667.
  const float page = -PageList().content->AnchoredPosition().x / pitch;
  _prevButton->SetInteractable(page > kEndMargin);
  _nextButton->SetInteractable(page < PageCount() - 1 - kEndMargin);
}

// Rounds to the nearest page, then steps one further. From 1.2, next gives floor(1.7) + 1 = 2 and
// previous gives ceil(0.7) - 1 = 0. With a single page both directions end at 0.
int StampCollectionPopup::AdjacentPage(float position, int pageCount, bool next) {
  const float page = next ? std::floor(position + 0.5f) + 1 : std::ceil(position - 0.5f) - 1;
  const int last = pageCount - 1;
  // Overshoot at one end counts as that end's page.
  if (next) return std::min(std::max(static_cast<int>(page), 1), last);
  return std::max(std::min(static_cast<int>(page), last - 1), 0);
}

void StampCollectionPopup::MoveStage(bool next) {
  Play(Constants::Sound::COMMON_NAVI);
  SlideToPage(
      AdjacentPage(PageList().NormalizedPosition().x * (PageCount() - 1), PageCount(), next));
}

// A slide still running would go on setting the position against the player's drag.
void StampCollectionPopup::StartDrag() { m_slide.Kill(); }

void StampCollectionPopup::EndDrag() {
  const float position = PageList().NormalizedPosition().x * (PageCount() - 1);
  SlideToPage(static_cast<int>(std::nearbyint(position)));
}

// Stops the list's own movement and the earlier slide first, so that only the new tween sets the
// position. It starts from where the row is now, which lets a slide be redirected halfway.
void StampCollectionPopup::SlideToPage(int page) {
  ScrollView& list = PageList();
  list.StopMovement();
  m_slide.Kill();
  m_slide = TweenBetween<float>(list, list.NormalizedPosition().x, PositionOf(page, PageCount()),
                                kSlideSeconds,
                                [&list](float position) { list.SetHorizontalPosition(position); });
}

void StampCollectionPopup::SelectStage(int stage) {
  m_SelectedStage = stage;
  Play(Constants::Sound::COMMON_TAB);
  _selectStages->PlayClose();
  _inStage->PlayOpen();
}

}  // namespace lumora
