// The requests of a slot game.

#include "app/core/lumora.h"
#include "app/core/model/slot_info.h"
#include "app/core/requests/lm_http.h"
#include "app/core/requests/predefined_spin_state.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

constexpr int kPrefetch = 1;  // The server may send spins ahead.

// Tests whether there is a value, not what it is: 0 is sent, and only an empty optional becomes
// null and is left out.
Json Optional(const std::optional<int>& value) { return value ? Json(*value) : Json(); }

// These three are of the game that was chosen last.
Json GroupID() {
  // No game may have been chosen yet; the field is then null and left out.
  const Ref<SlotInfo>& slot = Lumora::Instance().CurrentSlotInfo;
  return slot ? Optional(slot->GroupID) : Json();
}

Json StartingBetIndex() {
  const Ref<SlotInfo>& slot = Lumora::Instance().CurrentSlotInfo;
  return slot ? Optional(slot->StartingBetIndex) : Json();
}

int64_t InboxID() {
  const Ref<SlotInfo>& slot = Lumora::Instance().CurrentSlotInfo;
  // Gives 0 for no game. `SlotEnter` leaves such an id out, but a free game sends it as it is.
  return slot ? slot->InboxID : 0;
}

int NextCounter(const SlotSpinFields& spin) {
  // In a respin it is the count plus one, otherwise the free spin count unchanged. With `respin` 2
  // and `nRespinCnt` 4 it gives 5; with `respin` 0 and `freeSpinCount` 7 it gives 7.
  return spin.respin < 1 ? spin.freeSpinCount : spin.nRespinCnt + 1;
}

}  // namespace

// `fields` is taken by value, so the report can be appended to it. With 3 spins used and a last
// line bet of 100, it adds "predefined_cnt" 3 and "predefined_bet" 100.
RequestPtr LMHTTP::AskWithReport(const HTTPProtocol& kind, JsonObject fields,
                                 const RequestCallback& cb) {
  PreDefineSpinState& predefined = Service<PreDefineSpinState>();
  if (predefined.Used > 0) {
    fields.emplace_back("predefined_cnt", predefined.Used);
    fields.emplace_back("predefined_bet", predefined.Linebet);
    // Reset once the numbers are copied, so that the next request does not report the same spins
    // again.
    predefined.ResetCount();
  }
  return Ask(kind, kNoAction, fields, cb);
}

RequestPtr LMHTTP::SlotEnter(Text slotversion, int slotKind) {
  // Goes straight to `Ask`, so spins still unreported stay counted until one of the other slot
  // requests.
  return Ask(ENTER, kNoAction,
             {{"prefetch", kPrefetch},
              {"version", slotversion},
              {"kind", slotKind},
              {"betIndex", StartingBetIndex()},
              {"groupID", GroupID()},
              {"inboxID", When(InboxID() > 0, InboxID())}});
}

RequestPtr LMHTTP::SlotBet(Text slotversion, int kind, int lines, Coins bet, Text unuseduuid,
                           RequestCallback cb) {
  return AskWithReport(BET,
                       {{"prefetch", kPrefetch},
                        {"version", slotversion},
                        {"kind", kind},
                        {"line", lines},
                        {"bet", bet},
                        {"unused_uuid", When(!unuseduuid.empty(), unuseduuid)},
                        {"groupID", GroupID()}},
                       cb);
}

RequestPtr LMHTTP::SlotSpin(const HTTPProtocol& protocol, const SlotSpinFields& spin,
                            RequestCallback cb) {
  // A composed result needs both the cheat and the symbols; symbols alone are ignored. With
  // `debug` set and three symbols, "debug_symn" is 3 and "debug_syms" holds them.
  const bool isComposed = !spin.debug.IsNull() && !spin.userDefinedArr.empty();
  // One field list serves four protocols. "next" is always there, as 0 for all but `NEXT`, while
  // "inboxID" and "choice" appear only for `FREEGAME` and `CHOICE`.
  return AskWithReport(protocol,
                       {{"prefetch", kPrefetch},
                        {"version", spin.version},
                        {"kind", spin.kind},
                        {"bet", spin.lineBet},
                        {"line", spin.lines},
                        {"autospin", spin.autoSpin ? 1 : 0},
                        {"groupID", GroupID()},
                        {"next", protocol.Proto == NEXT.Proto ? NextCounter(spin) : 0},
                        {"inboxID", When(protocol.Proto == FREEGAME.Proto, InboxID())},
                        {"choice", When(protocol.Proto == CHOICE.Proto, spin.choice)},
                        {"debug", spin.debug},
                        {"debug_symn", When(isComposed, spin.userDefinedArr.size())},
                        {"debug_syms", When(isComposed, spin.userDefinedArr)}},
                       cb);
}

RequestPtr LMHTTP::SlotGiveup(Text slotversion, int kind, Coins lineBet, RequestCallback cb) {
  // Sends neither "prefetch" nor a group.
  return AskWithReport(GIVEUP, {{"version", slotversion}, {"kind", kind}, {"bet", lineBet}}, cb);
}

RequestPtr LMHTTP::SlotLeave(Text slotversion, int slotKind, int lines, Coins bet,
                             Text unuseduuid) {
  // Asks for "prefetch" like a bet, but sends no group and takes no callback.
  return AskWithReport(LEAVE, {{"prefetch", kPrefetch},
                               {"version", slotversion},
                               {"kind", slotKind},
                               {"line", lines},
                               {"bet", bet},
                               {"unused_uuid", When(!unuseduuid.empty(), unuseduuid)}});
}

RequestPtr LMHTTP::SlotAllin(Text slotversion, Coins lineBet, Text unuseduuid, RequestCallback cb) {
  // Has no "kind" field, unlike the other slot requests.
  return AskWithReport(ALL_IN,
                       {{"version", slotversion},
                        {"bet", lineBet},
                        {"unused_uuid", When(!unuseduuid.empty(), unuseduuid)}},
                       cb);
}

}  // namespace lumora
