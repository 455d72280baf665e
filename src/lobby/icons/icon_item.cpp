/*
 * Downloads a collection picture chosen by a six-part key, without the cache. A changed key blanks
 * the old picture before the new one is requested.
 */
#include "lobby/icons/icon_item.h"

#include <fmt/format.h>

#include "app/framework/settings/project_info.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(IconItem);

void IconItem::UpdateIcon(int season, int stageIdx, int setIdx, int stampIdx, bool isLarge,
                          bool isRecvPopup) {
  const Key key{season, stageIdx, setIdx, stampIdx, isLarge, isRecvPopup};
  // An equal key still reloads while no picture is shown, as after a failure.
  if (GetSprite() && key == m_key) return;
  // Must precede the assignment, because it resets `m_key`.
  Clear();
  m_key = key;
  UpdateIcon();
}

void IconItem::UpdateIcon() {
  if (m_key.stageIdx < 0 || m_key.setIdx < 0) return;
  LoadFromWeb(fmt::format("{}images/collection/season{:02}/stage{:02}/set{:02}/{}",
                          ProjectInfo::Instance()->cdnPath, m_key.season, m_key.stageIdx,
                          m_key.setIdx, FileName()),
              false);
}

std::string IconItem::FileName() const {
  const char size = m_key.isLarge ? 'b' : 's';
  // Stamp 3 in large gives "item03_b.png"; stamp -1 gives "set_idi_b.png" or, for the popup,
  // "set_flag_b.png".
  if (m_key.stampIdx >= 0) return fmt::format("item{:02}_{}.png", m_key.stampIdx, size);
  return fmt::format("set_{}_{}.png", m_key.isRecvPopup ? "flag" : "idi", size);
}

void IconItem::Clear() {
  m_key = {};
  SetSprite({});
}

}  // namespace lumora
