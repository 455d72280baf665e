#pragma once

#include "app/framework/popups/custom_popup.h"

namespace lumora {

class Text;

// The link game's intro, with the artwork of the slot's link group.
class LinkGameStartPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override;

 protected:
  Routine Ready() override;

 private:
  Ref<Node> _american;
  Ref<Node> _hero;
  Ref<Node> _treasure;
  Ref<Node> _classic;
};

// The jackpot wheel's intro.
class LinkJackpotStartPopup final : public CustomPopup {
 protected:
  Routine Ready() override;
};

// The coins of the coin wheel.
class LinkJackpotCongPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override;

 protected:
  Routine Ready() override;
  void OpenAction() override;

 private:
  Ref<Text> _coin;
};

// The tier and the coins of the jackpot wheel.
class LinkJackpotResultPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override;

 protected:
  Routine Ready() override;
  void OpenAction() override;

 private:
  Ref<Node> _grand;
  Ref<Node> _major;
  Ref<Node> _minor;
  Ref<Node> _mini;
  Ref<Text> _coin;
};

// How the link jackpot is played.
class LinkJackpotHelpPopup final : public CustomPopup {
 protected:
  Routine Ready() override;
};

}  // namespace lumora
