/*
 * Defines the sounds and popup texts that the header only declares, and the two functions that
 * work something out: the screen shape test and the maintenance text. Each sound or popup is one
 * const object, so a text changed here reaches its users without their being compiled again.
 * Unless their types allow constant initialisation, they are built in an order that C++ leaves
 * open between source files, so another file's static initialiser must not read them.
 */
#include "app/core/constants.h"

#include <fmt/format.h>

#include "platform/scene/screen.h"

namespace lumora::Constants {

// Goes by width over height alone, not by device or physical size. 1024 x 768 gives 1.33 and
// counts as a pad, 1334 x 750 gives 1.78 and does not; exactly 1.5 still counts. A portrait size
// lies below 1 and so counts too.
bool App::isPad() {
  constexpr float kWidestPad = 1.5f;
  return Screen::Size().x / Screen::Size().y <= kWidestPad;
}

namespace Sound {
const SoundStruct COMMON_POPUP{"common_popup", "Sounds/common_popup"};
const SoundStruct COMMON_TAB{"common_tab", "Sounds/common_tab"};
const SoundStruct COMMON_COLLECT{"common_collect", "Sounds/common_collect"};
const SoundStruct COMMON_COIN{"common_coin", "Sounds/common_coin"};
const SoundStruct COMMON_COIN_COLLECT{"common_coin_collect", "Sounds/common_coin_collect"};
const SoundStruct COMMON_WIN{"common_win", "Sounds/common_win"};
const SoundStruct COMMON_WIN_STOP{"common_win_stop", "Sounds/common_win_stop"};
// The strings need not match the constant: this sound is called common_button_select in both, so a
// search for "common_close" does not find it.
const SoundStruct COMMON_CLOSE{"common_button_select", "Sounds/common_button_select"};
// Here the two strings differ from each other as well, so the path cannot be derived from the
// name.
const SoundStruct COMMON_NAVI{"common_button_navi", "Sounds/common_button_scroll_1"};
}  // namespace Sound

namespace Popups {

// The initialisers must follow the member order of PopupMessage: message, title, submit, cancel. A
// member left out takes the struct's own default. Adjacent pieces of a text are joined with
// nothing between them, so each seam needs its own space or line break.
const PopupMessage FB_LOGIN_ERROR{
    .message =
        "Your Facebook login failed. Please try again later.\n"
        "If the problem is not solved, let us know the error code below.",
    .title = "WARNING",
    .submit = "OK"};
const PopupMessage FREESPIN_MISSING{
    .message =
        "You have not finished your Free spins because of a connection failure.\n"
        "Click the button below to play !",
    .title = "Missing Free Spins!",
    .submit = "Play"};
const PopupMessage RESPIN_MISSING{
    .message =
        "You have not finished your Respin because of a connection failure.\n"
        "Click the button below to play !",
    .title = "Missing Respin!",
    .submit = "Play"};
const PopupMessage CHALLENGE_REMINDER{
    .message = "Please open the card pack after\nreceving the mission rewards below!",
    .title = "REMINDER",
    .submit = "OKAY"};
const PopupMessage APP_UPDATE_FORCE{
    .message =
        "Please update to our latest version.\nGet ready for new and exciting games,\n"
        "new features and improvements!",
    .title = "UPDATE AVAILABLE",
    .submit = "Update"};
// The hour and the ten minutes are plain text that no code fills in, so they must be edited by
// hand if the schedule changes.
const PopupMessage LUCKYBALL_CLOSE{
    .message =
        "<align=center>Lucky ball will close at 11:50PM every night\nfor 10 minutes. (PT)\n"
        " Winners will be announced shortly. \nPlease try again in a few minutes!</align>",
    .title = "Lucky Ball draw completed!",
    .submit = "OK"};
const PopupMessage LUCKYBALL_MAINTENANCE{
    .message =
        "<align=center>Lucky Ball is currently under maintenance\n"
        "due to some technical issues.\n\n"
        "If you participated in the recent Lucky Ball draw\n"
        "your Gem will be refunded to your inbox.</align>",
    .title = "Maintenance",
    .submit = "OK"};
const PopupMessage PROFILE_PRIVATE{
    .message = "If you activate Private mode, You will not receive benefits related friend.",
    .title = "NOTICE",
    .submit = "OK"};
const PopupMessage NETWORK_ERROR{
    .message =
        "<align=center>There is something wrong with the network.</align>\n"
        "<align=center>Click the button to try to reconnect.</align>",
    .title = "NETWORK ERROR",
    .submit = "RECONNECT"};
// Sets the message alone, like PURCHASE_FAIL; the title and the labels are the defaults of
// PopupMessage.
const PopupMessage PURCHASE_PENDING{
    .message =
        "Facebook payment authentication is\nhaving some delays.\n"
        "Your item will be sent to your inbox\nonce the authentication is approved."};
const PopupMessage PURCHASE_FAIL{
    .message =
        "We ran into a problem\ncompleting your request.\nPlease try that again\n"
        "in a few minutes."};
// Only this text and SLOT_UPDATE_AVAILABLE name a cancel label.
const PopupMessage CONNECT_FB{.message =
                                  "The coins and gems of the guest account will be\n"
                                  "moved to the inbox of the Facebook account.",
                              .title = "NOTICE",
                              .submit = "Connect",
                              .cancel = "Cancel"};
const PopupMessage SLOT_UPDATE_AVAILABLE{.message = "You can play this game in the latest version",
                                         .title = "UPDATE AVAILABLE",
                                         .submit = "UPDATE",
                                         .cancel = "CLOSE"};
const PopupMessage TTL_ALERT_INVALID_ID{.message =
                                            "You are not allowed to use \"HELP\" this way. "
                                            "Please connect to this page again through Lumora 2.",
                                        .title = "WARNING"};
const PopupMessage TTL_ALERT_EMPTY{.message = "Please write down your issue or opinion.",
                                   .title = "WARNING"};
const PopupMessage TTL_ALERT_SHORT{.message = "I am sorry but please write more",
                                   .title = "WARNING"};
const PopupMessage TTL_SEND_COMPLETE{
    .message = "Thank you for contacting us. We will reply to you as soon as possible.",
    .title = "COMPLETE"};

// With hours = 2 the text has a 2 in place of {0}. A literal brace added to that text must be
// doubled, since fmt reads a single one as the start of a placeholder.
std::string GetUpdateSTART(int hours) { return fmt::format(MAINTENANCE_START, hours); }

}  // namespace Popups
}  // namespace lumora::Constants
