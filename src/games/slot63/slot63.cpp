#include "games/slot63/slot63.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot63/slot63_displays.h"
#include "games/slot63/slot63_popups.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/engine/paylines/paylines_interface.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/displays/pulse_drop_instant_win_hud.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr PopupEntry kPopups[] = {{Slot63::SLOT_RESPIN_POPUP_ID, "Slot63_RespinPopup"},
                                  {Slot63::SLOT_JACKPOT_POPUP_ID, "Slot63_JackpotPopup"}};

// Any entry but 0 holds its cell: a coin value or a jackpot.
bool HoldsNugget(int64_t entry) { return entry != 0; }

// Of the decoy table, every entry but the last may be drawn.
constexpr int kDrawnDecoys = static_cast<int>(Slot63::kDecoyTable.size()) - 1;

}  // namespace

LUMORA_COMPONENT(Slot63);
// The high-roller edition's template may name its machine by its own name.
LUMORA_COMPONENT(Slot1063);

void Slot63::RespinReelItem::Bind(Binder& b) {
  b.Field("RespinBG", RespinBG);
  b.Field("RespinFrame", RespinFrame);
}

void Slot63::Bind(Binder& b) {
  SlotMachine::Bind(b);
  b.Field("multiplyPaylines", multiplyPaylines);
  b.Field("multiplyDurationTime", multiplyDurationTime);
  b.Field("Slot63ReelAccEffect", Slot63ReelAccEffect);
  b.Field("reelAccNormalDelayTime", reelAccNormalDelayTime);
  b.Field("reelAccRespinDelayTime", reelAccRespinDelayTime);
  b.Field("m_RespinReelItems", m_RespinReelItems);
  b.Field("Slot63_InstantWinCoinHUD", Slot63_InstantWinCoinHUD);
  b.Field("PopCoinPS", PopCoinPS);
  b.Field("JackpotHUD", JackpotHUD);
}

void Slot63::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  SlotMachine::Init(slotModel, handler, uiHandler);
  if (multiplyPaylines) multiplyPaylines->Init(*m_ReelController, model->paylines);
}

// ---- Entering and leaving

void Slot63::OnSlotMachineEnter() {
  m_bCompleteEntry = false;
  SlotMachine::OnSlotMachineEnter();
  winCoinsType = ResultWincoinsType::PAYLINES;
  keepWinCoinWhileRespin = true;
  m_bSkipAni = false;
  firstReelStopDelay = m_ReelController->GetReelStopDelay(0);
  nextReelStopDelay =
      m_ReelController->GetReelStopDelay(std::min(1, m_ReelController->GetCount() - 1));
  CachePopups(*this, kPopups);
  SoundManager& sounds = SoundManager::Instance();
  sounds.AddCachedAudioClip(Sounds("NuggetWaitSFXList"));
  for (const char* sound : {"JackpotWaitSFX", "WildWaitSFX", "BuckPaidSFX"}) {
    sounds.AddCachedAudioClip(Sound(sound));
  }
  m_held = HeldCells({.cellCount = m_ReelController->GetCount(), .holds = HoldsNugget});
  m_bCompleteEntry = true;
}

void Slot63::OnSlotMachineExit() {
  SlotMachine::OnSlotMachineExit();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
  m_bCompleteEntry = false;
}

// Coming back into running respins, the held nuggets are shown first, then the respin popup.
Routine Slot63::EnterState() {
  if (model->isRespinTrigger()) {
    co_await Until([this] { return m_bCompleteEntry; });
    co_await OpenRespinPopup();
  }
  co_await SlotMachine::EnterState();
}

// ---- The spin

Routine Slot63::SpinState() {
  m_NuggetAppearCount = 0;
  co_await SlotMachine::SpinState();
}

Extras Slot63::HeldBoard() const {
  return m_CurrentSpinResult ? m_CurrentSpinResult->extras : model->enterExtras;
}

// The cells whose entry is 0. A cell that the list does not reach has no entry, and stays.
ReelFlags Slot63::EmptyCellsOf(const Extras& extras) const {
  ReelFlags listed = kNoReels;
  for (int cell = 0; cell < std::min(extras.size(), m_held.cellCount()); ++cell) {
    listed |= FlagOfReel(cell);
  }
  return m_held.SpinFlags(extras) & listed;
}

// While respins remain only the empty cells spin, also in the first respin after coming back
// into a run, which holds the cells that the run was entered with. A respin with every cell held,
// or with an empty list, starts no reel, and still waits for its answer.
void Slot63::Spin(SpinOptions options) {
  const Extras held = model->isRespinTrigger() ? HeldBoard() : Extras();
  if (held) {
    options.reelIndexFlag = EmptyCellsOf(held);
    if (std::popcount(options.reelIndexFlag) == 1) {
      ShowReelAccEffect(std::countr_zero(options.reelIndexFlag), /*bAccRespin=*/true);
    }
  } else {
    ClearBoxFX(-1);
  }
  SlotMachine::Spin(std::move(options));
}

// A cell's entry is a nugget's value in total bets or a jackpot, a 32-bit number that the nugget
// shows and the payout pays alike. An answer whose cell holds another, as a damaged one may, is
// not read at all. An entry is taken as the model reads it, a number written as text included.
bool Slot63::CellsFit(const Json& answer) const {
  if (!answer.Has("extras") || !answer["extras"].IsArray()) return true;
  const auto& entries = answer["extras"].Items();
  const size_t cells = std::min(entries.size(), static_cast<size_t>(m_ReelController->GetCount()));
  for (size_t cell = 0; cell < cells; ++cell) {
    const int64_t entry = JsonWrapper::GetLong(entries[cell]);
    if (entry < std::numeric_limits<int32_t>::min() || entry > std::numeric_limits<int32_t>::max())
      return false;
  }
  return true;
}

// Coming back into respins, by any of the counts that resume them, the held nuggets show the
// enter answer's cells.
bool Slot63::EnterAnswerFits(const Json& answer) const {
  constexpr std::string_view kRespinCounts[] = {"respin", "respin_main", "respin_freegame"};
  const bool resumesRespins = std::ranges::any_of(kRespinCounts, [&](std::string_view count) {
    return JsonWrapper::GetInt(answer, count) > 0;
  });
  return !resumesRespins || CellsFit(answer);
}

// "totwin" is the respin win that the server carries; 0 when the answer has none.
void Slot63::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (!CellsFit(jsonData)) {
    if (onCompleteCallback) onCompleteCallback(false);
    return;
  }
  Slot63_totalRespinWinCoinExceptNotExistLine = JsonWrapper::GetULong(jsonData, "totwin");
  SlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
}

ReelStrips Slot63::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (reelIndex == 0 && model->isFreeSpin.Get()) model->isFreeSpin.Set(false);
  return SlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot63::StopSpin(bool forceStop) {
  m_bSkipAni = forceStop;
  SlotMachine::StopSpin(forceStop);
}

// ---- Reel events

void Slot63::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  SlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  const int target = GetReelAccEffect(reelIndex);
  if (target == -1 || m_ReelController->IsForceStop()) {
    HideReelAccEffect();
  } else {
    ShowReelAccEffect(target, /*bAccRespin=*/false);
  }
}

// Outside respins the last reel waits once two nuggets have landed before it; in respins, the
// last cell that is still open waits.
int Slot63::GetReelAccEffect(int curReelIndex) const {
  if (!model->spinResult) return -1;
  const SpinResult& result = *model->spinResult;
  if (!model->isRespin()) {
    int nuggets = 0;
    for (int reel = 0; reel <= curReelIndex; ++reel) {
      nuggets += result.symbols.Get(reel).Get(0, 0) == GOLDEN_NUGGET_SYMBOL_ID;
    }
    if (nuggets <= 1) return -1;
  }
  int first = -1;
  int last = -1;
  for (int reel = curReelIndex + 1; reel < m_ReelController->GetCount(); ++reel) {
    if (m_ReelController->GetReel(reel).IsStickySymbol(0)) continue;
    if (first == -1) first = reel;
    last = reel;
  }
  return first != -1 && first == last ? first : -1;
}

void Slot63::ShowReelAccEffect(int reelIndex, bool bAccRespin) {
  if (reelIndex < 0 || reelIndex >= m_ReelController->GetCount()) return;
  const bool inRespin = model->isRespin() && !model->isRespinStart;
  const float total = bAccRespin || inRespin ? reelAccRespinDelayTime : reelAccNormalDelayTime;
  m_ReelController->SetAdditionalDurationTimeOnce(
      reelIndex, total - m_ReelController->GetReelStopDelay(reelIndex));
  if (!Slot63ReelAccEffect) return;
  const Vec3 at = m_ReelController->GetReel(reelIndex).GetNode().WorldPosition();
  Node& effect = *Slot63ReelAccEffect;
  effect.SetWorldPosition({at.x, at.y, effect.WorldPosition().z});
  effect.SetActive(false);
  effect.SetActive(true);
}

void Slot63::HideReelAccEffect() {
  if (Slot63ReelAccEffect) Slot63ReelAccEffect->SetActive(false);
}

void Slot63::OnReelEndHandler(int reelIndex, Reel& reel) {
  SlotMachine::OnReelEndHandler(reelIndex, reel);
  Symbol& symbol = reel.GetSymbol(0);
  if (symbol.ID() == GOLDEN_NUGGET_SYMBOL_ID) symbol.SetState(SymbolState::STICKY);
}

// ---- Nugget values

// A nugget that comes to rest on its cell shows the server's value; one that passes by, a decoy.
void Slot63::OnPrizeSymbolPlaced(PrizeSymbol& /*prize*/, Symbol& symbol, int reelIndex) {
  if (symbol.ID() != GOLDEN_NUGGET_SYMBOL_ID) return;
  if (reelIndex < 0 || reelIndex >= m_ReelController->GetCount()) return;
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  const bool resting = StopWindowCell(reel, symbol, model->reelColumn()).has_value();
  if (resting && model->spinResult && model->spinResult->extras) {
    SetSymbolBet(symbol, static_cast<int>(model->spinResult->extras.Get(reelIndex, 0)));
  } else {
    SetSymbolBet(symbol, GetRandomBetMultiply());
  }
}

int Slot63::GetRandomBetMultiply() {
  return DrawDecoy(std::span<const int>(kDecoyTable.data(), kDrawnDecoys));
}

void Slot63::SetSymbolBet(Symbol& symbol, int extra) {
  const Ref<Slot63_NuggetSymbol> nugget = symbol.GetNode().Get<Slot63_NuggetSymbol>();
  if (!nugget) return;
  nugget->StopUnevenAnimation();
  const int face = extra >= kTopFaceEntry && extra <= -1 ? extra + 5 : 0;
  nugget->SetSymbolUneven(face, extra, static_cast<int64_t>(model->totalBet.Get()));
}

void Slot63::UpdateSymbolBet(Symbol& symbol) {
  const Ref<Slot63_NuggetSymbol> nugget = symbol.GetNode().Get<Slot63_NuggetSymbol>();
  if (nugget) nugget->SetTotalBet(static_cast<int64_t>(model->totalBet.Get()));
}

// The slot screen is not told: the nuggets on the board show their amounts for the new bet.
void Slot63::OnBetChange(Coins /*value*/) {
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    Symbol& symbol = m_ReelController->GetReel(reel).GetSymbol(0);
    if (symbol.ID() != GOLDEN_NUGGET_SYMBOL_ID) continue;
    symbol.SetState(SymbolState::NORMAL);
    ClearBoxFX(reel);
    UpdateSymbolBet(symbol);
  }
}

// ---- Landing sounds

// Each nugget of a spin lands a note higher, up to the last of the list; a jackpot nugget lands
// with its own sound.
void Slot63::OnSymbolState(Symbol& symbol, SymbolParam param) {
  if (param.state != SymbolState::APPEAR) return;
  const bool quiet = m_ReelController->IsForceStop();
  if (symbol.ID() == GOLDEN_NUGGET_SYMBOL_ID) {
    ++m_NuggetAppearCount;
    if (quiet) return;
    const Extras extras = model->spinResult ? model->spinResult->extras : Extras();
    if (extras && extras.Get(symbol.reelIndex(), 0) < 0) {
      PlaySound("JackpotWaitSFX");
      return;
    }
    const SoundList& sounds = Sounds("NuggetWaitSFXList");
    const int count = std::min(m_NuggetAppearCount, static_cast<int>(sounds.size()));
    PlaySFX(SoundAt(sounds, count - 1));
  } else if (symbol.ID() == WILD_SYMBOL_ID && !quiet) {
    PlaySound("WildWaitSFX");
  }
}

// ---- Stop delays

// The first open cell of a respin stops after the first delay, every other reel after the next.
void Slot63::SetReelStopDelay() {
  int first = 0;
  const Extras extras = m_CurrentSpinResult ? m_CurrentSpinResult->extras : Extras();
  if (extras && model->isRespinTrigger()) {
    const ReelFlags open = EmptyCellsOf(extras);
    if (open != kNoReels) first = std::countr_zero(open);
  }
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    m_ReelController->SetReelStopDelay(reel,
                                       reel == first ? firstReelStopDelay : nextReelStopDelay);
  }
}

// ---- Box effects

void Slot63::ClearBoxFX(int index) {
  const int items = static_cast<int>(m_RespinReelItems.size());
  for (int reel = 0; reel < items; ++reel) {
    if (index != -1 && reel != index) continue;
    if (index != -1 && reel >= m_ReelController->GetCount()) return;
    const RespinReelItem& item = m_RespinReelItems[reel];
    if (item.RespinBG) item.RespinBG->SetActive(false);
    if (item.RespinFrame) item.RespinFrame->GetNode().SetActive(false);
  }
}

void Slot63::SetRespinBoxFX(int reelIndex) {
  if (reelIndex < 0 || reelIndex >= static_cast<int>(m_RespinReelItems.size())) return;
  const RespinReelItem& item = m_RespinReelItems[reelIndex];
  if (item.RespinBG) item.RespinBG->SetActive(true);
  if (!item.RespinFrame) return;
  item.RespinFrame->GetNode().SetActive(true);
  item.RespinFrame->Play("change");
  item.RespinFrame->QueueLoop("win");
}

void Slot63::SetGrandJackpotBoxFX(int reelIndex) {
  SetRespinBoxFX(reelIndex);
  if (reelIndex < 0 || reelIndex >= static_cast<int>(m_RespinReelItems.size())) return;
  if (const Ref<Node>& background = m_RespinReelItems[reelIndex].RespinBG) {
    background->SetActive(false);
  }
}

// ---- Music

void Slot63::OnChangeMode(const std::string& mode) {
  SlotMachine::OnChangeMode(mode);
  if (mode == normalRespinMode && mode != normalMode) PlayRespinBGM();
}

void Slot63::PlayRespinBGM() { SoundManager::Instance().PlayBGM(Sound("RespinBGM").audioClip); }

}  // namespace lumora
