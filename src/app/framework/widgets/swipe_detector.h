#pragma once

#include <optional>
#include <vector>

#include "platform/events/event.h"
#include "platform/input/pointer.h"
#include "platform/scene/component.h"

namespace lumora {

class ScrollView;

enum class SwipeType { Prev, Next };

// Turns drags on a paged view into page changes: a quick, long drag is a swipe, and any other goes
// back to the nearest page. It moves the view itself only where its template says so.
class SwipeDetector final : public Component, public DragHandler {
 public:
  using SwipeListener = Callback<SwipeType>;

  void Bind(Binder& b) override;

  void Init(int startPage, float sizePerPage, int pageCount);
  // The positions are the target's anchored position on each page.
  void Init(int startPage, std::vector<Vec2> pagePositions);
  std::vector<Vec2> CalculatePagePositions(float sizePerPage, int pageCount) const;
  // Does not move the view.
  void SetPage(int page);
  void SetContentsMargin(Vec2 margin) { m_margin = margin; }

  void SwipeToNext() { Swipe(SwipeType::Next); }
  void SwipeToPrev() { Swipe(SwipeType::Prev); }
  void BackToNearestPage();
  void LerpToPage(int page);
  int GetNearestPage() const;

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  int CurrentPageIndex = 0;
  float DragDelta = 0;                    // Positive towards the next page.
  std::optional<PointerEvent> EventData;  // None outside a drag.

  Event<SwipeType> OnSwipeListener;
  Event<int> OnBackToNearest;
  Event<SwipeDetector&> OnBeginListener;
  Event<SwipeDetector&> OnDragListener;
  Event<SwipeDetector&> OnEndListener;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void FindTarget();
  int Axis() const { return _horizontal ? 0 : 1; }
  int PageCount() const { return static_cast<int>(m_pagePositions.size()); }
  void Swipe(SwipeType type);
  void StopScrolling();

  bool _initAtStart = false;
  Ref<Node> _targetRect;
  bool _horizontal = true;
  float _swipeThresholdTime = 0.3f;
  int _swipeThresholdMinLimit = 100;
  float _decelerationRate = 10;
  bool _useDefaultSwipe = false;
  bool _useDefaultBack = false;

  Ref<ScrollView> m_scrollView;
  std::vector<Vec2> m_pagePositions;
  Vec2 m_margin{0, 0};
  std::optional<Vec2> m_destination;  // Set while gliding.
  double m_dragStartTime = 0;
};

}  // namespace lumora
