/*
 * Sends a question through the help form and opens the answer from the inbox. OpenForm has to come
 * first; AskAndOpenReply then types, sends and moves on to the inbox. The second journey covers a
 * refused question and a late reply.
 */
#include "tests/autoplay/journey.h"

namespace lumora::autoplay {
namespace {

const Target kForm = Class("NeedHelpQPopup");
// Built from kForm, so it must stay below it: constants in one file are initialized in order.
const Target kField = Class("TextField").In(kForm);
const Target kSend = Path("Send").In(kForm);
constexpr char kQuestion[] = "Where did my coins go?";

void OpenForm(Player& player) {
  player.LogIn();
  player.ClosePopups();
  player.Tap(Path("MenuButton"));
  player.Tap("NEED HELP?");
  player.See("Thursday, January 01, 12:00 PM");
}

void SendAndConfirm(Player& player, const char* expected) {
  player.Tap(kSend);
  player.See(expected);
  player.Tap(Class("Button").In(Class("AlertPopup")));
  player.SeeNo(expected);
}

void AskAndOpenReply(Player& player) {
  player.Type(kField, kQuestion);
  SendAndConfirm(player, "Thank you for contacting us.");
  player.SeeNo(kForm);
  player.Tap("INBOX");
  player.Tap("READ");
}

}  // namespace

LUMORA_JOURNEY(HelpDeskAskAndRead) {
  OpenForm(player);
  SendAndConfirm(player, "Please write down your issue or opinion.");
  player.Type(kField, "é");
  SendAndConfirm(player, "I am sorry but please write more");
  player.Expect(player.Network().Count("hi/ttlsend") == 0, "nothing has been sent yet");

  AskAndOpenReply(player);
  player.See(Target(kQuestion).In(Class("NeedHelpPopup")));
  player.See("Thank you for writing to us!\r\nThis is");
}

LUMORA_JOURNEY(HelpDeskFailures) {
  OpenForm(player);
  player.Type(kField, kQuestion);
  player.Server().RefuseNext("hi/ttlsend");
  SendAndConfirm(player, "WARNING");
  // A refused question stays in the form, so the user need not type it again.
  player.See(Target(kQuestion).In(kForm));

  player.Network().Delay("hi/reply", 7);
  AskAndOpenReply(player);
  // The wait outlasts the 7 second delay, so the reply has arrived by the time of the check.
  player.Wait(9);
  player.Expect(!player.Sees("HELP DESK"), "a reply that comes too late is not shown");
  player.Tap("INBOX");
}

}  // namespace lumora::autoplay
