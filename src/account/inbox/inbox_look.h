#pragma once

#include <string>

#include "app/core/model/inbox_model.h"
#include "lobby/icons/icon_inbox.h"

namespace lumora {

// How the inbox shows an entry of some category.
struct InboxLook {
  enum class Background { Red, Purple, Blue, Yellow };

  static InboxLook Of(const InboxItemInfo& entry);
  bool operator==(const InboxLook&) const = default;

  IconInbox::IconType icon = IconInbox::IconType::Gift;
  Background background = Background::Red;
};

// What an entry holds and how long it will last, as one line of rich text.
std::string InboxSummary(const InboxItemInfo& entry);

}  // namespace lumora
