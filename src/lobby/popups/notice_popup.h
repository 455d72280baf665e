#pragma once

#include <optional>
#include <string>

#include "app/framework/images/web_image.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

// A picture from the server, whose OK button may lead into a game, to the store or to the shop.
class NoticePopup final : public CustomPopup {
 public:
  struct NoticeInfo {
    NoticeInfo() = default;
    explicit NoticeInfo(const std::optional<PopupInfo>& entry);

    std::string popupType;
    std::string action;
    std::string url;  // Of the picture, on the content server.
    int slotID = 0;   // Negative for a game that this application cannot play; 0 for none.
  };

  void Bind(Binder& b) override;
  void OnClickOKButton();
  void OnClickCloseButton() { Close(); }

  NoticeInfo ActionInfo;

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void LoadBG();

  Ref<Button> _okButton;  // Optional.
  Ref<WebImage> _webBG;
};

}  // namespace lumora
