#include "account/inbox/inbox_row.h"

#include "platform/tweens/tweens.h"

namespace lumora {

void InboxRow::MovePosition(Vec3 position) {
  constexpr float kSlideSeconds = 0.2f;
  MoveTo(GetNode(), position, kSlideSeconds).Ease(Ease::InQuad);
}

}  // namespace lumora
