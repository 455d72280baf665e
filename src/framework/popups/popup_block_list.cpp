#include "framework/popups/popup_block_list.h"

#include <fmt/chrono.h>

#include <bit>

#include "platform/base/encoding.h"
#include "platform/base/log.h"
#include "platform/device/preferences.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

constexpr char kPreference[] = "popup_blockToday";

std::string Today() {
  const std::time_t localSeconds = Calendar::UnixSeconds() + Calendar::UtcOffsetSeconds();
  return fmt::format("{:%Y-%m-%d}", fmt::gmtime(localSeconds));
}

}  // namespace

void PopupBlockList::Load() {
  m_blockDic.clear();
  const std::string stored = Service<Preferences>().GetString(kPreference);
  if (stored.empty()) return;
  if (std::optional<TextMap> map = ReadNrbfTextMap(FromBase64(stored).value_or(""))) {
    m_blockDic = *std::move(map);
  } else {
    LogWarning("The list of blocked popups is damaged and was ignored");
  }
}

void PopupBlockList::Set(const std::string& id, bool blocked) {
  m_blockDic[id] = blocked ? Today() : "";
  // The stored form is a whole buffer that grows by doubling, zeros included.
  std::string buffer = WriteNrbfTextMap(m_blockDic);
  buffer.resize(std::bit_ceil(buffer.size()));
  Service<Preferences>().SetString(kPreference, ToBase64(buffer));
}

bool PopupBlockList::IsBlocked(const std::string& id) const {
  const auto entry = m_blockDic.find(id);
  // Dates of this form sort as texts, and the empty one before all.
  return entry != m_blockDic.end() && entry->second >= Today();
}

}  // namespace lumora
