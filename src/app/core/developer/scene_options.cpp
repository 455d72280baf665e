/*
 * Supplies the rows of the developer panel for the login, lobby and slot scenes, and does the work
 * behind their buttons. The callbacks in the rows capture the page itself, so a page has to
 * outlive the rows it has given out. The cache buttons end in `ABManager::ClearAllCachedVersions`,
 * while the spin buttons set up `LMDebugger` or open the reel editor.
 */
#include "app/core/developer/scene_options.h"

#include <fmt/format.h>

#include "app/core/developer/lm_debugger.h"
#include "app/core/developer/options_panel.h"
#include "app/core/developer/user_defined_popup.h"
#include "app/core/lumora.h"
#include "app/core/model/slot_info.h"
#include "app/core/popups/lm_popup_manager.h"
#include "app/core/scenes/slot_host.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/popups/alert_popup.h"
#include "app/framework/scenes/vesk_scene.h"
#include "app/net/http/http_client_setting.h"
#include "platform/templates/library.h"
#include "slot/engine/machine/slot_machine.h"

namespace lumora {
namespace {

constexpr float kNoticeSeconds = 1;
constexpr int kReportsInALine = 3;
constexpr float kReportTextSize = 20;

LMPopupManager& Popups() { return *Lumora::Instance().Popup; }

// Null when the running scene is no `SlotHost`, so callers have to be ready for that.
Ref<SlotMachine> RunningMachine() {
  const Ref<SlotHost> host = VeskScene::runningScene().As<SlotHost>();
  return host ? host->RunningMachine() : nullptr;
}

// Gives the report, with the id in at least that many digits.
std::string CleanSlot(int id, int digits) {
  // The bundle name takes the id unpadded, and only the report pads it: id 7 with 3 digits clears
  // "slot_7" and is reported as '007'.
  const bool isClean = ABManager::ClearAllCachedVersions(fmt::format("slot_{}", id));
  return fmt::format("Clean slot '{:0{}}' {}", id, digits, HttpClientSetting::FlagText(isClean));
}

void CleanAllSlots() {
  std::string report;
  int count = 0;
  for (const int id : SlotInfo::GetSlotIds()) {
    // The separator goes in front of each report but the first, so none trails. With seven ids a
    // line break comes before the fourth and the seventh, which gives lines of 3, 3 and 1.
    if (count > 0) report += count % kReportsInALine == 0 ? ",\n" : ",\t";
    report += CleanSlot(id, 3);
    ++count;
  }
  // Holds its own copy of the report, since the popup can be filled after this function has
  // returned.
  const auto fill = [report](CustomPopup& popup) {
    AlertPopup& alert = *popup.GetNode().Get<AlertPopup>();
    alert.Alert(report, "ok");
    alert.SetMessageTextSize(kReportTextSize);
  };
  Popups().OpenPopupAsync(
      std::make_shared<WaitForPopup>(WaitForPopup::PopupInitializer::Unowned(fill)),
      Popups().alert);
}

}  // namespace

std::vector<DebugOption> LoginOptions::Options() {
  return {
      {.name = "UserID",
       .read = [this] { return UserID; },
       .write = [this](const std::string& text) { UserID = text; }},
      {.name = "CleanLobbyCache", .press = CleanLobbyCache},
  };
}

void LoginOptions::CleanLobbyCache() { ABManager::ClearAllCachedVersions("lobby"); }

std::vector<DebugOption> LobbyOptions::Options() {
  return {
      DebugOption::Number("SlotID", SlotID),
      {.name = "CleanSlotCache", .press = [this] { CleanSlotCache(); }},
      {.name = "LobbyAction", .press = LobbyAction},
  };
}

bool LobbyOptions::Reset() {
  // Set before the event is raised, so that a listener reading it back sees the new value.
  SlotID = 0;
  OnPropertyChanged.Raise("SlotID");
  return true;
}

void LobbyOptions::CleanSlotCache() {
  OptionsPanel::Instance().Hide();  // It lies over the popups.
  // Zero and negative ids both count as no game and lead to the question.
  if (SlotID > 0) {
    Popups().OpenSystemNoti(CleanSlot(SlotID, 1), kNoticeSeconds);
  } else {
    Popups().OpenSystemAlert("All asset bundles are removed.", "Cool. GOGO", "Clean All",
                             [] { CleanAllSlots(); });
  }
}

void LobbyOptions::LobbyAction() {
  const Json settings = Library::BuiltIn().Document("DeveloperSettings");
  OptionsPanel::Instance().ShowPinEntry(settings["pin"].AsString(), ">_0b", {});
}

std::vector<DebugOption> SlotOptions::Options() {
  std::vector<CheatSpinList> cheats;
  // Counts through the enum, so its values have to stay contiguous and `Extra` has to stay the
  // last: a value added behind it would not be offered.
  for (int i = 0; i <= static_cast<int>(CheatSpinList::Extra); ++i)
    cheats.push_back(static_cast<CheatSpinList>(i));
  return {
      DebugOption::Choice("CheatSpinType", CheatSpinType, cheats),
      DebugOption::Number("SpinDelay", SpinDelay),
      {.name = "CheatSpin", .press = [this] { CheatSpin(); }},
      {.name = "UserDefineSpin", .press = UserDefineSpin},
  };
}

bool SlotOptions::Reset() {
  CheatSpinType = CheatSpinList::None;
  OnPropertyChanged.Raise("CheatSpin");
  return true;
}

void SlotOptions::CheatSpin() {
  const Ref<SlotMachine> machine = RunningMachine();
  if (!machine) return;
  std::string code(EnumName(CheatSpinType));
  // `Special1` becomes "special1", the form in which the server knows it.
  for (char& letter : code) letter = static_cast<char>(std::tolower(letter));
  // Code and delay go in before `SpinIfIdle`, so that the spin it starts can already use them.
  LMDebugger::SetDebugCode(code);
  LMDebugger::SetSpinDelay(SpinDelay);
  LMDebugger::SpinIfIdle(*machine);
  OptionsPanel::Instance().Hide();
}

void SlotOptions::UserDefineSpin() {
  // Looks the machine up when the popup is filled, not when the button is pressed. If the slot
  // scene has been left by then, `Init` gets null and builds nothing.
  const WaitForPopup::PopupInitializer init = [](CustomPopup& popup) {
    popup.GetNode().Get<UserDefinedPopup>()->Init(RunningMachine());
  };
  Popups().OpenPopupAsync(std::make_shared<WaitForPopup>(init),
                          {.assetType = PopupAsset::AssetType::Resource,
                           .popupType = PopupType::UserDefined,
                           .resourcePath = "Popups/UserDefinedPopup"});
  OptionsPanel::Instance().Hide();
}

}  // namespace lumora
