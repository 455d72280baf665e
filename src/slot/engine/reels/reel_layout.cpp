/*
 * Centres a grid of reels on the origin of their local space. `UpdatePosition` reads the
 * controller's reel count anew on each call, so a changed count or spacing shows only after
 * another call.
 */
#include "slot/engine/reels/reel_layout.h"

#include "platform/templates/binder.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(ReelLayout);

void ReelLayout::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("column", column);
  b.Field("reelWidth", reelWidth);
  b.Field("reelHeight", reelHeight);
  b.Field("spaceX", spaceX);
  b.Field("spaceY", spaceY);
}

void ReelLayout::OnCreate() { m_ReelController = GetNode().Get<ReelController>(); }

Vec2 ReelLayout::CellOf(int index) const {
  return {static_cast<float>(index % column), static_cast<float>(index / column)};
}

void ReelLayout::UpdatePosition() {
  if (!m_ReelController || column <= 0) return;
  const int count = m_ReelController->GetCount();
  const int rows = (count + column - 1) / column;
  // Rows grow downward, hence the negative y. With the default sizes, 15 reels make 3 rows and a
  // middle of (2, 1), so reel 0 lands at (-3.2, 1.6).
  const Vec2 pitch(reelWidth + spaceX, -(reelHeight + spaceY));
  const Vec2 middle = Vec2(column - 1, rows - 1) / 2.0f;
  for (int i = 0; i < count; ++i) {
    Node& reel = m_ReelController->GetReel(i).GetNode();
    const Vec2 place = (CellOf(i) - middle) * pitch;
    reel.SetLocalPosition({place, reel.LocalPosition().z});
  }
}

}  // namespace lumora
