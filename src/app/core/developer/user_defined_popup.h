#pragma once

#include <map>
#include <vector>

#include "app/core/developer/user_defined_items.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

class SlotMachine;

// The reel editor, in which a developer composes what the next spin is to show. A composition is
// symbol ids row by row, with -1 for a cell that is left to chance.
class UserDefinedPopup final : public CustomPopup {
 public:
  static constexpr const char* FILE_NAME_FORMAT = "UserDefineDebug_{0}.sav";
  static constexpr int PRESET_MAX_NUM = 10;

  void Bind(Binder& b) override;
  void Init(const Ref<SlotMachine>& slot);

 private:
  struct Presets {
    Json ToJson() const;
    static Presets FromJson(const Json& json);

    std::map<int, std::vector<int>> byIndex;
  };

  void OnFrame() override;
  void CloseAction() override;

  void BuildSymbolMenu();
  void BuildColumns();
  void BuildPresets();
  void WritePresets() const;

  std::vector<int> Composition() const;
  void Lay(const std::vector<int>& composition);
  void SetCell(UDSymbolItem& cell, int id);
  void ShowPresetStates();

  void OnMenuItem(UDSymbolItem& item);
  void OnCell(UDSymbolItem& cell);
  void OnPreset(UDPresetItem& preset);
  void OnSave();
  void OnClear() { Lay({}); }
  void OnSpin();

  Ref<UDReelItem> m_reelTemplate;
  Ref<UDSymbolItem> m_symbolTemplate;
  Ref<UDPresetItem> m_presetTemplate;
  Ref<Node> m_symbolMenu;
  Ref<Node> m_presetMenu;
  Ref<Node> m_reelContainer;
  Ref<Node> m_actions;  // The spin, save and clear buttons.
  Ref<Text> m_savedNote;

  Ref<SlotMachine> _slot;
  int _kind = 0;
  int _col = 0;
  int _row = 0;
  std::map<int, UDSymbolItem::Look> _spriteDic;
  std::vector<Ref<UDReelItem>> _reelList;
  std::vector<Ref<UDPresetItem>> _presetList;
  Ref<UDSymbolItem> _currentMenuItem;
  int _presetIndex = 0;
  Presets _currentPresetDic;
};

}  // namespace lumora
