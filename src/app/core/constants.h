/*
 * Collects shared names, paths and texts in one namespace for each subject. Plain strings and
 * numbers are inline constexpr, so they can be used in constant expressions, and a changed value
 * means compiling the including files again. Sounds and popups are extern objects whose values
 * live in constants.cpp. The strings are char pointers: == between two of them compares addresses,
 * so compare them through std::string or std::string_view.
 */
#pragma once

#include <string>

#include "app/framework/popups/popup_message.h"
#include "framework/screen/resolution.h"
#include "framework/sound/sound_struct.h"

// The names and texts that many parts of the application share.
namespace lumora::Constants {

namespace App {
inline constexpr const char* PACKAGENAME = "example.lumora.classic";
inline constexpr const char* APPLE_STORE_ID = "0000000000";
inline constexpr const char* APPLE_TEAM_ID = "LUMORA0000";
// Width over height is about 1.78, above the limit of 1.5 in isPad, so a screen of this very shape
// does not count as a pad.
inline constexpr Vec2 SCREEN_RESOLUTION_SIZE{1334, 750};
inline constexpr ResolutionMode SCREEN_RESOLUTION_MODE = ResolutionMode::FIX_HEIGHT;
inline constexpr const char* POPUP_LAYER_NAME = "Popup";

// Whether the screen gets the tablet layout. Stricter than `Device::IsPad`.
bool isPad();
}  // namespace App

namespace Slot {
inline constexpr int REQUEST_SPIN_COUNT = 3;
inline constexpr float COIN_UP_DURATION_TIME = 30;
}  // namespace Slot

namespace Scene {
// LMDebugger keys its pages by LOGIN, LOBBY and SLOT and looks them up by the scene names given to
// UpdateScene, so these texts must equal those names. CHALLENGE has no page there, and its lookup
// finds nothing.
inline constexpr const char* LOGIN = "Login";
inline constexpr const char* LOBBY = "Lobby";
inline constexpr const char* SLOT = "Slot";
inline constexpr const char* CHALLENGE = "Challenge";
}  // namespace Scene

namespace Tags {
inline constexpr const char* TOPCOIN = "TopCoin";
inline constexpr const char* EnableButtonWhenSpin = "EnableButtonWhenSpin";
}  // namespace Tags

namespace AssetBundle {
inline constexpr const char* LOUNGE_NORMAL = "lounge_normal";
inline constexpr const char* LOUNGE_HIGH = "lounge_high";
inline constexpr const char* ICONS = "icons";
inline constexpr const char* BUILTIN = "popup_builtin";
inline constexpr const char* LOUNGE_SKIN_HIGH = "highslotlistskin";
inline constexpr const char* SLOTMACHINE_TEMPLATE_NAME = "SlotMachine";
inline constexpr const char* SLOTMACHINE_PAD_TEMPLATE_NAME = "SlotMachine_pad";
inline constexpr const char* SLOTDATA_NAME = "SlotDataInfo";
inline constexpr const char* SLOT_DEFAULT_VARIANT = "";
inline constexpr const char* EVENT_PUZZLE = "event_puzzle";
inline constexpr const char* EVENT_BINGO = "event_bingo";
inline constexpr const char* LINK_JACKPOT_GAME = "linkjackpotgame";
}  // namespace AssetBundle

namespace ResourcesPath {
// Not every prefab path is listed here: OptionsPanel::Instance spells out its own.
inline constexpr const char* LOADING = "Prefabs/LoadingScreen";
inline constexpr const char* LMPOPUPMANAGER = "Prefabs/LMPopupManager";
inline constexpr const char* EMITTER_COIN = "Prefabs/CoinEmitter";
inline constexpr const char* EMITTER_GEM = "Prefabs/GemEmitter";
inline constexpr const char* UI_TOP = "Prefabs/TopUI";
inline constexpr const char* UI_SLOT_BOTTOM = "Prefabs/SlotBottomUI";
inline constexpr const char* BROADCAST = "Prefabs/BroadCastUI";
inline constexpr const char* WIDGET_MEGAWHEEL = "Prefabs/MegaWheelWidget";
inline constexpr const char* AVATAR_ICONS = "Textures/Icons/icon_avatar";
// A pattern, unlike the paths above: {0} has to be filled in before this names a texture. With
// "abc" it becomes Textures/Icons/abc.
inline constexpr const char* SLOT_ICONS = "Textures/Icons/{0}";
}  // namespace ResourcesPath

namespace Sound {
// A new sound needs a declaration here and a definition in constants.cpp; with the declaration
// alone, code that uses it compiles but does not link. The extern also matters to the definitions:
// a const object at namespace scope would otherwise be private to its own source file.
extern const SoundStruct COMMON_POPUP;
extern const SoundStruct COMMON_TAB;
extern const SoundStruct COMMON_COLLECT;
extern const SoundStruct COMMON_COIN;
extern const SoundStruct COMMON_COIN_COLLECT;
extern const SoundStruct COMMON_WIN;
extern const SoundStruct COMMON_WIN_STOP;
extern const SoundStruct COMMON_CLOSE;
extern const SoundStruct COMMON_NAVI;
}  // namespace Sound

// For `LMHTTP::SendHiEvent`.
namespace HiEvents {
inline constexpr const char* SHOP_OPEN = "shop_open";
inline constexpr const char* FIRSTOFFER_OPEN = "firstoffer_open";
inline constexpr const char* STEPUP_OPEN = "stepup_open";
inline constexpr const char* WINOFFER_OPEN = "winoffer_open";
inline constexpr const char* LUCKYBALL_START = "luckyball_start";
inline constexpr const char* DAILYSPIN_START = "dailyspin_start";
inline constexpr const char* DAILYBONUS_START = "dailybonus_start";
inline constexpr const char* LUCKYBONUS_START = "luckybonus_start";
inline constexpr const char* LUCKYBOX_START = "luckybox_start";
inline constexpr const char* LUCKYMACHINE_START = "luckymachine_start";
inline constexpr const char* LUCKYSPIN_START = "luckyspin_start";
// LogAppEvent sends this one, with the id as its data.
inline constexpr const char* ADVERTISING_ID = "advertising_id";
}  // namespace HiEvents

namespace Popups {
// As with the sounds, each popup is declared here and defined in constants.cpp.
extern const PopupMessage FB_LOGIN_ERROR;
extern const PopupMessage FREESPIN_MISSING;
extern const PopupMessage RESPIN_MISSING;
extern const PopupMessage CHALLENGE_REMINDER;
extern const PopupMessage APP_UPDATE_FORCE;
extern const PopupMessage LUCKYBALL_CLOSE;
extern const PopupMessage LUCKYBALL_MAINTENANCE;
extern const PopupMessage PROFILE_PRIVATE;
extern const PopupMessage NETWORK_ERROR;
extern const PopupMessage PURCHASE_PENDING;
extern const PopupMessage PURCHASE_FAIL;
extern const PopupMessage CONNECT_FB;
extern const PopupMessage SLOT_UPDATE_AVAILABLE;
extern const PopupMessage TTL_ALERT_INVALID_ID;
extern const PopupMessage TTL_ALERT_EMPTY;
extern const PopupMessage TTL_ALERT_SHORT;
extern const PopupMessage TTL_SEND_COMPLETE;

// A pattern for GetUpdateSTART; shown directly, it would display the {0} itself. Being a constant
// expression, it lets fmt check the placeholder against the argument at compile time.
inline constexpr const char* MAINTENANCE_START =
    "<align=center>The update we announced has started.</align>\n"
    "<align=center>The update will take about {0} hour and</align>\n"
    "<align=center>you will not be able to play the game during that</align>\n"
    "<align=center>time.</align>\n"
    "<align=center>We will complete our update as soon as possible.</align>\n"
    "<align=center>Thank you for your patience.</align>";
// Gives the message text only, not a PopupMessage, so a title and labels have to come from the
// caller.
std::string GetUpdateSTART(int hours);
}  // namespace Popups

}  // namespace lumora::Constants
