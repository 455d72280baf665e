#include "app/framework/widgets/swipe_detector.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/ui/scroll_view.h"

namespace lumora {
namespace {

constexpr float kSnapDistance = 0.5f;

}  // namespace

LUMORA_COMPONENT(SwipeDetector);

void SwipeDetector::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_initAtStart", _initAtStart);
  b.Field("_targetRect", _targetRect);
  b.Field("_horizontal", _horizontal);
  b.Field("_swipeThresholdTime", _swipeThresholdTime);
  b.Field("_swipeThresholdMinLimit", _swipeThresholdMinLimit);
  b.Field("_decelerationRate", _decelerationRate);
  b.Field("_useDefaultSwipe", _useDefaultSwipe);
  b.Field("_useDefaultBack", _useDefaultBack);
  b.Handler("SwipeToNext", &SwipeDetector::SwipeToNext);
  b.Handler("SwipeToPrev", &SwipeDetector::SwipeToPrev);
}

// An owner may lay the pages out before the first frame.
void SwipeDetector::OnCreate() { FindTarget(); }

void SwipeDetector::OnStart() {
  FindTarget();
  StopScrolling();
  if (_initAtStart) Init(0, _targetRect->Size().x, PageCount());
}

void SwipeDetector::FindTarget() {
  m_scrollView = GetNode().Get<ScrollView>();
  if (m_scrollView) {
    _targetRect = m_scrollView->content;
    _horizontal = m_scrollView->horizontal || !m_scrollView->vertical;
  } else if (!_targetRect) {
    _targetRect = GetNode();
  }
}

void SwipeDetector::Init(int startPage, float sizePerPage, int pageCount) {
  Init(startPage, CalculatePagePositions(sizePerPage, pageCount));
}

void SwipeDetector::Init(int startPage, std::vector<Vec2> pagePositions) {
  m_pagePositions = std::move(pagePositions);
  SetPage(startPage);
}

std::vector<Vec2> SwipeDetector::CalculatePagePositions(float sizePerPage, int pageCount) const {
  std::vector<Vec2> positions(std::max(pageCount, 0),
                              _targetRect ? _targetRect->AnchoredPosition() : Vec2(0));
  for (int page = 0; page < pageCount; ++page) positions[page][Axis()] = -page * sizePerPage;
  return positions;
}

void SwipeDetector::SetPage(int page) {
  CurrentPageIndex = std::max(std::min(page, PageCount() - 1), 0);
}

void SwipeDetector::OnBeginDrag(const PointerEvent& event) {
  EventData = event;
  m_destination.reset();
  m_dragStartTime = Clock::RealTime();
  DragDelta = -event.delta[Axis()];
  OnBeginListener.Raise(*this);
}

void SwipeDetector::OnDrag(const PointerEvent& event) {
  EventData = event;
  DragDelta -= event.delta[Axis()];
  OnDragListener.Raise(*this);
}

void SwipeDetector::OnEndDrag(const PointerEvent& event) {
  EventData = event;
  OnEndListener.Raise(*this);
  const bool wasQuick = Clock::RealTime() - m_dragStartTime < _swipeThresholdTime;
  if (wasQuick && std::abs(DragDelta) > _swipeThresholdMinLimit) {
    Swipe(DragDelta > 0 ? SwipeType::Next : SwipeType::Prev);
  } else {
    BackToNearestPage();
  }
  EventData.reset();
}

void SwipeDetector::Swipe(SwipeType type) {
  StopScrolling();
  OnSwipeListener.Raise(type);
  if (_useDefaultSwipe) LerpToPage(CurrentPageIndex + (type == SwipeType::Next ? 1 : -1));
}

void SwipeDetector::BackToNearestPage() {
  const int page = GetNearestPage();
  OnBackToNearest.Raise(page);
  if (_useDefaultBack) LerpToPage(page);
}

int SwipeDetector::GetNearestPage() const {
  if (!_targetRect || m_pagePositions.empty()) return CurrentPageIndex;
  const auto nearest = std::ranges::min_element(m_pagePositions, {}, [this](Vec2 page) {
    return glm::distance(_targetRect->AnchoredPosition(), page + m_margin);
  });
  return static_cast<int>(nearest - m_pagePositions.begin());
}

void SwipeDetector::LerpToPage(int page) {
  SetPage(page);
  if (!m_pagePositions.empty()) m_destination = m_pagePositions[CurrentPageIndex] + m_margin;
}

void SwipeDetector::OnFrame() {
  if (!m_destination || !_targetRect) return;
  Vec2 position = Lerp(_targetRect->AnchoredPosition(), *m_destination,
                       Clamp01(_decelerationRate * Clock::Delta()));
  if (glm::distance(position, *m_destination) < kSnapDistance) {
    position = *std::exchange(m_destination, std::nullopt);
    StopScrolling();
  }
  _targetRect->SetAnchoredPosition(position);
}

void SwipeDetector::StopScrolling() {
  if (m_scrollView) m_scrollView->StopMovement();
}

}  // namespace lumora
