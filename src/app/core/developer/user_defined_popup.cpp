/*
 * Lets a developer pick a symbol in a menu, press it onto the cells of a copy of the reels, keep
 * the result as a preset and spin with it. `Init` builds the menu, the reels and the presets in
 * that order, because the menu fills the looks that cells are drawn with, and selecting the first
 * preset writes into the reels. The cells themselves hold the composition: `Composition` reads it
 * back for saving and spinning, and `Lay` writes it. Presets are kept in memory and written to one
 * file per machine kind.
 */
#include "app/core/developer/user_defined_popup.h"

#include <fmt/format.h>

#include "app/core/developer/lm_debugger.h"
#include "framework/json/json_wrapper.h"
#include "framework/storage/file_io.h"
#include "framework/storage/serializer.h"
#include "platform/animation/skeleton.h"
#include "platform/input/input.h"
#include "platform/render/sprite.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/symbols/symbol_manager.h"

namespace lumora {
namespace {

constexpr int kAnySymbol = UDSymbolItem::kAnySymbol;
constexpr float kNoteSeconds = 1;

// Takes the first sprite in the symbol that has a picture, and counts it as a skeleton's when a
// `Skeleton` stands above it. Without such a sprite the look is empty.
UDSymbolItem::Look LookOf(const Symbol& symbol) {
  for (const Ref<Sprite>& sprite : symbol.GetNode().GetAllInChildren<Sprite>()) {
    if (sprite->picture)
      return {sprite->picture, static_cast<bool>(sprite->GetNode().GetInParents<Skeleton>())};
  }
  return {};
}

}  // namespace

LUMORA_COMPONENT(UserDefinedPopup);

Json UserDefinedPopup::Presets::ToJson() const {
  Json json = JsonObject();
  // Member names in JSON are strings, so preset 3 is stored under "3", and `FromJson` turns the
  // name back into a number.
  for (const auto& [index, composition] : byIndex) json.Set(std::to_string(index), composition);
  return json;
}

UserDefinedPopup::Presets UserDefinedPopup::Presets::FromJson(const Json& json) {
  Presets presets;
  for (const auto& [index, composition] : json.Members()) {
    const std::vector<int64_t> ids = JsonWrapper::GetLongArray(composition);
    presets.byIndex[JsonWrapper::GetInt(Json(index))].assign(ids.begin(), ids.end());
  }
  return presets;
}

void UserDefinedPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("m_reelTemplate", m_reelTemplate);
  b.Field("m_symbolTemplate", m_symbolTemplate);
  b.Field("m_presetTemplate", m_presetTemplate);
  b.Field("m_symbolMenu", m_symbolMenu);
  b.Field("m_presetMenu", m_presetMenu);
  b.Field("m_reelContainer", m_reelContainer);
  b.Field("m_actions", m_actions);
  b.Field("m_savedNote", m_savedNote);
  b.Handler("OnSave", &UserDefinedPopup::OnSave);
  b.Handler("OnClear", &UserDefinedPopup::OnClear);
  b.Handler("OnSpin", &UserDefinedPopup::OnSpin);
}

void UserDefinedPopup::Init(const Ref<SlotMachine>& slot) {
  // Without a machine the sizes stay 0 and nothing is built, which leaves an empty composition and
  // hidden buttons.
  if (!slot) return;
  _slot = slot;
  _kind = slot->model->kind();
  _col = slot->model->reelColumn();
  _row = slot->model->reelRow();
  m_savedNote->SetAlpha(0);
  BuildSymbolMenu();
  BuildColumns();
  BuildPresets();
}

void UserDefinedPopup::BuildSymbolMenu() {
  SymbolManager& symbols = SymbolManager::Instance();
  for (const SlotDataSymbolInfo& definition : symbols.GetSymbolInfoArray()) {
    if (definition.ignoreUD) continue;
    Symbol& symbol = symbols.Get(definition.id);
    // The state is set before the look is taken, as it can change what the symbol shows. The
    // symbol is only borrowed and goes back once its picture has been noted.
    symbol.SetState(SymbolState::NORMAL);
    // Has to come before `SetCell`, which looks the id up here.
    _spriteDic[definition.id] = LookOf(symbol);
    symbols.Return(symbol);

    UDSymbolItem& item = Instantiate(*m_symbolTemplate, m_symbolMenu);
    SetCell(item, definition.id);
    item.OnSelect.Subscribe(this, &UserDefinedPopup::OnMenuItem);
  }
}

void UserDefinedPopup::BuildColumns() {
  for (int column = 0; column < _col; ++column) {
    UDReelItem& reel = Instantiate(*m_reelTemplate, m_reelContainer);
    reel.Init(column, _row, *m_symbolTemplate);
    for (const Ref<UDSymbolItem>& cell : reel.SymbolList)
      cell->OnSelect.Subscribe(this, &UserDefinedPopup::OnCell);
    _reelList.emplace_back(reel);
  }
}

void UserDefinedPopup::BuildPresets() {
  const auto text = FileIO::ReadStringFromFile(fmt::format(FILE_NAME_FORMAT, _kind));
  const auto saved = Serializer::Deserialize<Presets>(text.value_or(""));
  // If the text yields no presets, an empty set takes their place and is written out at once.
  _currentPresetDic = saved.value_or(Presets());
  if (!saved) WritePresets();

  for (int index = 0; index < PRESET_MAX_NUM; ++index) {
    UDPresetItem& preset = Instantiate(*m_presetTemplate, m_presetMenu);
    preset.SetID(index);
    preset.OnSelect.Subscribe(this, &UserDefinedPopup::OnPreset);
    _presetList.emplace_back(preset);
  }
  // Runs after the loop, because it colours all the preset buttons. It needs at least one of them,
  // so `PRESET_MAX_NUM` must stay above 0.
  OnPreset(*_presetList.front());
}

void UserDefinedPopup::WritePresets() const {
  FileIO::WriteStringToFile(Serializer::ObjectToStringSerialize(_currentPresetDic),
                            fmt::format(FILE_NAME_FORMAT, _kind));
}

std::vector<int> UserDefinedPopup::Composition() const {
  std::vector<int> composition;
  for (int row = 0; row < _row; ++row) {
    for (const Ref<UDReelItem>& reel : _reelList)
      composition.push_back(reel->SymbolList[row]->ID());
  }
  return composition;
}

void UserDefinedPopup::Lay(const std::vector<int>& composition) {
  // The list runs row by row: with 5 columns, index 7 is column 2 of row 1. Cells beyond the end
  // of the list are set to any symbol, so an empty list clears the reels, and surplus ids are
  // ignored.
  for (int i = 0; i < _col * _row; ++i) {
    SetCell(*_reelList[i % _col]->SymbolList[i / _col],
            i < std::ssize(composition) ? composition[i] : kAnySymbol);
  }
}

// An id without an entry, such as `kAnySymbol`, gets an empty look from the map. A saved id that
// the menu lacks is thus shown as a bare number.
void UserDefinedPopup::SetCell(UDSymbolItem& cell, int id) { cell.Set(id, _spriteDic[id]); }

void UserDefinedPopup::ShowPresetStates() {
  for (const Ref<UDPresetItem>& preset : _presetList) {
    preset->ShowState(preset->ID() == _presetIndex,
                      _currentPresetDic.byIndex.contains(preset->ID()));
  }
}

void UserDefinedPopup::OnFrame() {
  const std::vector<int> composition = Composition();
  // Worked out afresh here, so that `OnCell` and `Lay` need not tell the buttons about a change.
  // One fixed cell is enough to show them.
  m_actions->SetActive(
      std::any_of(composition.begin(), composition.end(), [](int id) { return id != kAnySymbol; }));
}

void UserDefinedPopup::OnMenuItem(UDSymbolItem& item) {
  // The old item is cleared first. The other way round, pressing the same item twice would take
  // its highlight away.
  if (_currentMenuItem) _currentMenuItem->SetSelected(false);
  _currentMenuItem = item;
  item.SetSelected(true);
}

void UserDefinedPopup::OnCell(UDSymbolItem& cell) {
  // A press works as a toggle. With symbol 4 chosen, the first press sets the cell to 4 and the
  // second sets it back to -1. Holding left shift, or having chosen no symbol, also gives -1.
  const bool takesSymbol =
      _currentMenuItem && !Input::KeyHeld(Key::LeftShift) && cell.ID() != _currentMenuItem->ID();
  SetCell(cell, takesSymbol ? _currentMenuItem->ID() : kAnySymbol);
}

void UserDefinedPopup::OnPreset(UDPresetItem& preset) {
  _presetIndex = preset.ID();
  ShowPresetStates();
  const auto saved = _currentPresetDic.byIndex.find(_presetIndex);
  // A preset that was never saved leaves the cells as they are, so a composition can be carried
  // over to a free preset and saved there.
  if (saved != _currentPresetDic.byIndex.end()) Lay(saved->second);
}

void UserDefinedPopup::OnSave() {
  _currentPresetDic.byIndex[_presetIndex] = Composition();
  WritePresets();
  ShowPresetStates();
  // Stops the fade of an earlier save, which would otherwise keep pulling the note's alpha down.
  KillTweens(m_savedNote);
  m_savedNote->SetAlpha(1);
  FadeTo(m_savedNote, 0, kNoteSeconds);
}

void UserDefinedPopup::OnSpin() {
  // The composition is read and handed over before the spin is asked for, and before `Close`,
  // since `CloseAction` empties the reels.
  LMDebugger::SetUserDefineedArray(Composition());
  if (_slot) LMDebugger::SpinIfIdle(*_slot);
  Close();
}

void UserDefinedPopup::CloseAction() {
  for (const Ref<Node>& list : {m_symbolMenu, m_reelContainer, m_presetMenu}) {
    for (Node* item : list->Children()) item->Destroy();
  }
  _reelList.clear();
  _presetList.clear();
  _spriteDic.clear();
  // The sizes go to 0 together with the lists, so that a later `Composition` or `Lay` has no cell
  // to reach for.
  _col = _row = 0;
}

}  // namespace lumora
