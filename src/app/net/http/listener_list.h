#pragma once

#include <vector>

#include "app/net/http/server_listener.h"

namespace lumora {

// An event whose listeners are removed by equality. It may change while it is raised.
class ListenerList {
 public:
  void Add(const ServerListener& listener);
  void RemoveOne(const ServerListener& listener);
  bool Contains(const ServerListener& listener) const;
  void Raise(WaitForHTTPReq& request) const { m_event.Raise(request); }

 private:
  struct Entry {
    ServerListener listener;
    Subscription subscription;
  };

  std::vector<Entry> m_entries;
  Event<WaitForHTTPReq&> m_event;
};

}  // namespace lumora
