/*
 * Sets up the coin board and makes it match the main reels. When the slot UI comes up, each cell
 * gets a strip from the board's own reel set at a random position, and the board is hidden.
 * Matching then copies symbols, and the amounts of priced coins, from the main reels cell by cell.
 * The highlight panels share one alpha, recorded at setup, as the target of their fade.
 */
#include "games/slot66/slot66_board.h"

#include "games/slot66/slot66.h"
#include "games/slot66/slot66_displays.h"
#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr float kPanelFadeIn = 0.2f;

}  // namespace

LUMORA_COMPONENT(Slot66_IndvReelController);
LUMORA_COMPONENT(Slot66_CoinRespinReel);

void Slot66_CoinRespinReel::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("reelController", reelController);
  b.Field("highlightPanelList", highlightPanelList);
}

void Slot66_CoinRespinReel::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  InitReel();
}

void Slot66_CoinRespinReel::InitReel() {
  if (!reelController || !slot) return;
  m_ReelStripsHelper.Init(slot->model->reelStripList(), slot->model->mysterySymbolsList(), kMode);
  for (int c = 0; c < reelController->GetCount(); ++c) {
    ReelStrips strip = m_ReelStripsHelper.CreateReelStrips(c);
    // The lower bound of 1 keeps the range from being empty when a strip has no symbols.
    strip.Jump(Random::Range(0, std::max(strip.length(), 1)));
    reelController->GetReel(c).SetReelStrips(strip);
  }
  reelController->Init();
  for (const Ref<Reel>& reel : reelController->Reels()) {
    if (reel->spin()) reel->spin()->SetActiveRow(0, true);
  }
  // Read before SetHighLightPanel below sets every panel's alpha to 0; read after it, the panels
  // would fade in to nothing.
  if (!highlightPanelList.empty() && highlightPanelList.front()) {
    highlightPanelAlpha = highlightPanelList.front()->color.a;
  }
  reelController->GetNode().SetLocalScale(Vec3(1));
  reelController->GetNode().SetActive(false);
  SetHighLightPanel(false);
}

// Uses the helper that InitReel fills, so InitReel has to run first.
ReelStrips Slot66_CoinRespinReel::CreateReelStrips(int reelIndex,
                                                   const SharedList<int>& symbolIdList) const {
  return m_ReelStripsHelper.CreateReelStrips(reelIndex, symbolIdList);
}

void Slot66_CoinRespinReel::SetSymbolMatch(const ReelController& NormalReelController) {
  if (!reelController || !slot) return;
  const int columns = slot->model->reelColumn();
  for (int c = 0; c < reelController->GetCount(); ++c) {
    const int m = c % columns;
    const int row = c / columns;
    if (m >= NormalReelController.GetCount()) continue;
    Reel& cell = reelController->GetReel(c);
    const Reel& main = NormalReelController.GetReel(m);
    const int n = cell.symbolCount();
    const int k = main.symbolCount();
    for (int i = 0; i < n; ++i) {
      // Both reels are walked from their last symbol, and a lower row starts further in. With 5
      // columns, cell 7 is reel 2, row 1; if k is 5 and n is 3, its symbols 2, 1, 0 come from 3,
      // 2, 1.
      const int from = k - 1 - i - row;
      if (from < 0) break;
      const Symbol& source = main.GetSymbolIncludeExtraSymbols(from);
      Symbol& copy = cell.SetSymbolIncludeExtraSymbols(n - 1 - i, source.ID());
      if (source.ID() != Slot66::SYMBOL_INDEX_BUCKS_PRICE) continue;
      const Ref<Slot66_BuckSymbol> from_buck = source.GetNode().Get<Slot66_BuckSymbol>();
      const Ref<Slot66_BuckSymbol> to_buck = copy.GetNode().Get<Slot66_BuckSymbol>();
      if (from_buck && to_buck)
        to_buck->SetSymbolPrize(from_buck->m_lAmount(), slot->model->lineBet.Get());
    }
  }
}

void Slot66_CoinRespinReel::SetHighLightPanel(bool bOn) {
  for (const Ref<Sprite>& panel : highlightPanelList) {
    if (!panel) continue;
    // A fade still running would write over the reset, so it ends first; lighting a lit panel
    // starts again from 0.
    KillTweens(panel);
    panel->GetNode().SetActive(false);
    panel->color.a = 0;
    if (!bOn) continue;
    panel->GetNode().SetActive(true);
    FadeTo(panel, highlightPanelAlpha, kPanelFadeIn);
  }
}

}  // namespace lumora
