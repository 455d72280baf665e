#include "platform/services/local/local_native_bridge.h"

#include <stdexcept>

#include "platform/device/host.h"
#include "platform/scene/argument.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/service.h"
#include "platform/services/local/plain_dialog.h"

namespace lumora {
namespace {

// Its arguments are a title, a message and the labels of the buttons.
struct Dialog {
  std::string_view method;
  size_t buttonCount;
  int dismissButton;
  const char* receiver;
  const char* message;
};

constexpr Dialog kDialogs[] = {
    {"ShowRatePopup", 3, 1, "NativeRateUsPopup", "OnRateUsPopUpCallBack"},
    {"ShowDialogPopup", 2, 1, "NativeDialogPopup", "OnDialogPopUpCallBack"},
    {"ShowAlertPopup", 1, 0, "NativeAlertPopup", "OnAlertPopUpCallBack"},
};

void Answer(const Dialog& dialog, int button) {
  if (const Ref<Node> receiver = SceneGraph::Get().Find(dialog.receiver)) {
    receiver->Send(dialog.message, std::to_string(button));
  }
}

[[noreturn]] void ThrowNoSuchMethod(std::string_view method) {
  throw std::invalid_argument("No such Java method: " + std::string(method));
}

}  // namespace

std::string LocalNativeBridge::CallActivity(std::string_view method) {
  if (Begin(method) != Conduct::Answer) return {};
  Host& host = Service<Host>();
  if (method == "GetUUID") return host.DeviceId();
  if (method == "GetCarrierName") return "None";
  if (method == "GetTotalSpace") return std::to_string(host.TotalSpace());
  if (method == "GetFreeSpace") return std::to_string(host.FreeSpace());
  ThrowNoSuchMethod(method);
}

void LocalNativeBridge::CallSystemService(std::string_view service, std::string_view method) {
  Begin(method, service);
}

void LocalNativeBridge::CallPlugin(std::string_view className, std::string_view method,
                                   const std::vector<std::string>& arguments) {
  if ((method == "OpenAppRatingPage" || method == "OpenWebPage") && arguments.size() == 1) {
    return AnswerLater(method, className, [url = arguments[0]](Conduct how) {
      if (how == Conduct::Answer) Service<Host>().OpenUrl(url);
    });
  }
  for (const Dialog& dialog : kDialogs) {
    if (dialog.method != method || arguments.size() != 2 + dialog.buttonCount) continue;
    return AnswerLater(method, className, [this, &dialog, arguments](Conduct how) {
      if (how == Conduct::Cancel) Answer(dialog, dialog.dismissButton);
      if (how != Conduct::Answer) return;
      PlainDialog::Show(arguments[0], arguments[1], {arguments.begin() + 2, arguments.end()},
                        {this, [&dialog](int button) { Answer(dialog, button); }});
    });
  }
  ThrowNoSuchMethod(method);
}

}  // namespace lumora
