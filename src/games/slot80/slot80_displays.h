#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/counters/number_count.h"
#include "platform/base/geometry.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/symbols/symbol_sorting_order.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/screen_ratio_changer.h"

namespace lumora {

class Skeleton;
class Symbol;
class WorldText;

// ---- The layout by the screen's shape and by free spins

struct Slot80_ScaleItem {
  Vec3 originLocalScale{1};
  Vec3 targetScale{1};
  void Bind(Binder& b);
};

struct Slot80_PositionItem {
  Vec3 originLocalPosition{0};
  Vec3 targetLocalPosition{0};
  void Bind(Binder& b);
};

struct Slot80_ActivateItem {
  Ref<Node> targetOnObject;
  Ref<Node> targetOffObject;
  void Bind(Binder& b);
};

struct Slot80_TransformItem {
  std::optional<Slot80_ScaleItem> scaled;
  std::optional<Slot80_PositionItem> pos;
  std::optional<Slot80_ActivateItem> active;
  void Bind(Binder& b);
};

struct TransformChangerItem {
  Ref<Node> targetTransform;
  RatioCondition condition;  // "targetResolution", "targetComparison"
  Slot80_TransformItem normalItems;
  Slot80_TransformItem freeItems;
  void Bind(Binder& b);
};

// Scales, moves and switches objects by the screen's shape, each item by its own condition, with
// values of their own during free spins.
class Slot80_TransformChanger final : public ScreenRatioChanger {
 public:
  void Bind(Binder& b) override;
  void UpdateResolution(ScreenResolution resolution, float ratio) override;
  void ChangeTransform(const TransformChangerItem& item) const;
  void RevertTransform(const TransformChangerItem& item) const;
  void ChangeTransformForce();
  void RevertTransformForce();

  std::vector<TransformChangerItem> _resolItemList;
  bool isFree = false;
};

// A slot-screen module whose layout changer follows the free-spin display.
class Slot80_FreeLayoutModule : public SlotUIModule {
 public:
  void OnFreespinActive(bool value) override;

 protected:
  void OnCreate() override;

  Ref<Slot80_TransformChanger> _transformChanger;
};

class Slot80_ReelControllerHUD final : public Slot80_FreeLayoutModule {};
class Slot80_PaylinesUI final : public Slot80_FreeLayoutModule {};

// The backdrop of each mode.
class Slot80_BackgroundUI final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnFreespinActive(bool value) override;

 private:
  Ref<Node> _normalBG;
  Ref<Node> _freeBG;
};

// The banner over the boards, in a wide form and in a form for squarer screens (`_special`), which
// alone has a free-spin state. Switching forms carries the state over.
class Slot80_TopUI final : public SlotUIModule {
 public:
  enum class ItemType { Normal = 0, Special = 1 };

  struct TopItem {
    Ref<Node> _mainObj;
    ItemType _type = ItemType::Normal;
    Ref<Node> _winObj;
    Ref<Node> _pickObj;
    Ref<Node> _freeObj;
    Ref<Node> _default;

    void Bind(Binder& b);
    void Hide();
    void ShowPick();
    void ShowWin();
    void ShowFree();
    void ShowDefault();
    // Takes on the state that `from` shows.
    void UpdateResolutionItem(const TopItem& from);
    bool Shows(const Ref<Node>& part) const;
  };

  void Bind(Binder& b) override;
  void UpdateResolution(ScreenResolution resolution, float ratio);
  void UpdateResolObjects(bool special);
  void ShowPick();
  void ShowWin();
  void ShowFree();
  void ShowDefault();
  void Hide();
  void OnFreespinActive(bool value) override;
  void OnFreespinProgress(int current, int total) override;

  bool IsSpecial() const { return _currentItem == &_special; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  TopItem _normal;
  TopItem _special{._type = ItemType::Special};
  TopItem* _currentItem = &_normal;
  RatioCondition _condition;
  bool _isFree = false;
};

// The draw order of a symbol's renderers by its reel: each row of a board above the row above
// it, and the free-spin board above the base board.
class Slot80_SymbolSortOrder final : public SymbolSortingOrder {
 public:
  Slot80_SymbolSortOrder();
  void Bind(Binder& b) override;
};

// Keeps nothing in order; it only lets go of its symbol's reel changes when destroyed.
class Slot80_SymbolTextSortingOrder final : public Component {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnDestroy() override;

 private:
  std::string _sortOrderName = "default";
  Ref<Symbol> _symbol;
  Ref<WorldText> text;
};

// ---- The jackpot board

// An amount of the jackpot board: the shared counter, whose in-between amounts are rounded rather
// than cut, whose every counting frame is also told as the amount with separators, and whose end is
// told without the counter.
class Slot80_JackpotTextCount final : public NumberCount {
 public:
  Slot80_JackpotTextCount() { rounding = Count::Rounding::HalfToEven; }

  Event<const std::string&> EventAnimated;
  Event<> EventComplete;

  void WriteNumber(uint64_t value) override;

 protected:
  void OnCreate() override;
};

// Keeps an amount of the jackpot board within its width, by its character size, as it counts.
class Slot80_JackpotTextLimitter final : public Component {
 public:
  static constexpr float Limit = 0.24f;
  static constexpr float MAX_SCALE = 0.095f;
  static constexpr float SCALE_GAP = 0.005f;

  // The character size at which a text of `width` fits, starting from `size`.
  static float FittedSize(float width, float size);

  void Bind(Binder& b) override;
  float GetTextWidth(const std::string& text);
  void CheckBoundary();
  void CheckBoundary(const std::string& text);
  float width();
  float targetWidth();
  float height();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void MakeHashTable();
  void Fit(float textWidth);

  std::map<char, float> _dict;
  Ref<WorldText> _tm;
  Ref<Slot80_JackpotTextCount> _numberCount;
};

// The seven jackpots, for 12 bucks down to 6; each amount follows the model's `progs`, the first
// list at once and later ones counted. A won entry's effect takes the place of its amount until
// the next spin.
class Slot80_JackpotUI final : public JackpotHUD {
 public:
  static constexpr int kEntries = 7;

  void Bind(Binder& b) override;
  void PlayJackpot(int bucks);
  void StopJackpot();
  void OnFreespinActive(bool value) override;
  int CurrentIndex() const { return highlightedTier(); }

 protected:
  void OnCreate() override;
  int CounterCount() const override { return static_cast<int>(_jackpotCoinTextList.size()); }
  void ShowAmount(int counter, Coins amount, bool isFirst) override;
  void SetJackpotState(int tier) override;
  std::string HighlightAnimation(int tier) const override;

 private:
  std::vector<Ref<Slot80_JackpotTextCount>> _jackpotCoinTextList;
  std::vector<std::string> _skelAnimName{"EFF12_Win", "EFF11_Win", "EFF10_Win", "EFF9_Win",
                                         "EFF8_Win",  "EFF7_Win",  "EFF6_Win"};
  Ref<Slot80_TransformChanger> _transformChanger;
};

}  // namespace lumora
