#include "app/net/http/listener_list.h"

#include <algorithm>

namespace lumora {

void ListenerList::Add(const ServerListener& listener) {
  std::erase_if(m_entries, [](const Entry& entry) { return !entry.subscription.IsActive(); });
  m_entries.push_back({listener, m_event.Subscribe(listener.GetCallback())});
}

void ListenerList::RemoveOne(const ServerListener& listener) {
  const auto found = std::ranges::find(m_entries, listener, &Entry::listener);
  if (found == m_entries.end()) return;
  found->subscription.Cancel();
  m_entries.erase(found);
}

bool ListenerList::Contains(const ServerListener& listener) const {
  return std::ranges::find(m_entries, listener, &Entry::listener) != m_entries.end();
}

}  // namespace lumora
