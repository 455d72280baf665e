#pragma once

#include "account/inbox/inbox_row.h"

// Two kinds of inbox row whose buttons only say "coming soon". The inbox makes neither.
namespace lumora {

class Button;
class Text;

class InboxFBConnection final : public InboxRow {
 public:
  void Bind(Binder& b) override;

 private:
  void OnCreate() override;

  Ref<Button> _collectButton;
  Ref<Text> _reward;
};

class InboxTTL final : public InboxRow {
 public:
  void Bind(Binder& b) override;

 private:
  void OnCreate() override;

  Ref<Button> _readaButton;
};

}  // namespace lumora
