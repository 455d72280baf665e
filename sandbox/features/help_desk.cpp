// A help desk that answers every question at once, with a letter in the inbox.

#include <ctime>

#include "sandbox/core/features.h"
#include "sandbox/features/inbox.h"

namespace lumora::sandbox {
namespace {

constexpr char kCategory[] = "notice";
constexpr char kSubCategory[] = "reply";
constexpr char kAnswer[] =
    "Thank you for writing to us!\r\n\r\nThis is a practice server, so nobody reads your message. "
    "We hope that you enjoy the games all the same.";

// In UTC, for example "2026-01-01 09:30". These 16 characters fit the buffer, and strftime has
// filled it and returned their number before the string is built from both.
std::string DateOf(std::time_t time) {
  std::tm parts{};
  char text[32];
  return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", gmtime_r(&time, &parts))};
}

void Ask(Call& call) {
  const std::string now = DateOf(call.Now());
  // Only the latest question is kept; a new one replaces it together with its answer.
  call.player.State("helpReply") = JsonObject{{"talkdate", now},
                                              {"talkbody", call.Text("help_text")},
                                              {"replydate", now},
                                              {"content", kAnswer}};
  // The notice of an earlier answer goes first, so that asking again does not pile them up.
  DiscardFromInbox(call, kCategory, kSubCategory);
  PutInInbox(call, {.category = kCategory,
                    .subCategory = kSubCategory,
                    .content = "The help desk has answered your question."});
}

void Read(Call& call) {
  const Json& reply = call.player.State("helpReply");
  call.answer.Set("reply", reply.IsNull() ? JsonArray{} : JsonArray{reply});
  // Only the notice goes. The reply stays in the player's state and can be read again.
  if (call.Number("setview") == 1) DiscardFromInbox(call, kCategory, kSubCategory);
}

}  // namespace

LUMORA_SANDBOX_FEATURE(HelpDesk) {
  features.Serve("hi/ttlsend", Ask);
  features.Serve("hi/reply", Read);
}

}  // namespace lumora::sandbox
