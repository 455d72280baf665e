/*
 * Declares the ticket screen and its rows. LuckyBallPopup calls Init with itself once on creation,
 * then UpdateEntryDisplay and Open when the tickets are to be shown, and Close at the end. After
 * an entry is accepted it calls UpdateMainView to redraw the entered tickets. Each row holds its
 * own numbers and state and reports back through a callback, while the past-draws tab returns to
 * the tickets through OnClickTabButton.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/minigames/lucky_ball/lucky_ball_popup.h"

namespace lumora {

class Animator;
class CanvasGroup;
class LuckyBallCustomPick;
class LuckyBallPaytable;
class LuckyBallPrevResult;
class Toggle;

// Six numbers from 1 to 40, ascending, drawn by the device.
std::vector<int> GenerateLuckyBallNumbers();

// One ticket row of the entry view.
class LuckyBallEntryItem final : public Component {
 public:
  // Counts from 1, so a zero value is none of the states.
  enum class EntryItemState { Activate = 1, Inactivate = 2, Complete = 3 };

  void Bind(Binder& b) override;

  EntryItemState State() const { return _currentState; }
  bool isOn() const;
  void Init(int index) { _index = index; }
  void SetData(std::vector<int> numbers, EntryItemState state);
  void SetState(EntryItemState state);
  void UpdateTicketNumbers(std::vector<int> numbers);
  // Refers to the row's own list, so copy it before giving the row new numbers.
  const std::vector<int>& GetBallsInfo() const { return _numbers; }
  void ToggleOn();
  void OnClickInstaPick();
  // Holds one callback: a second call replaces the first.
  void SetToggleCallback(std::function<void(int)> callback) { _onToggle = std::move(callback); }

 private:
  void OnCreate() override;
  void OnActivate() override;
  void UpdateNumbers();

  Ref<CanvasGroup> _canvasGroup;
  Ref<Toggle> _checkBoxButton;
  Ref<Button> _instaPickButton;
  Ref<Button> _customPickButton;
  std::vector<Ref<Text>> _numberTextArr;
  Ref<Animator> _completeAnim;

  EntryItemState _currentState = EntryItemState::Activate;
  std::vector<int> _numbers;
  int _index = 0;
  std::function<void(int)> _onToggle;
};

// The lottery's main screen: five tickets, the gems, the Enter button, and three tabs over it.
class LuckyBallEntryView final : public Component,
                                 public LuckyBallPopup::ITabView,
                                 public LuckyBallPopup::ILuckyBallView {
 public:
  // The values matter, since OnClickTabButton takes them as plain ints: the past-draws tab passes
  // 0 to come back to Main.
  enum class TabType { Main = 0, Custom = 1, InstaPick = 2, PrevResult = 3, Paytable = 4 };
  using TicketMap = std::map<std::string, std::string>;

  void Bind(Binder& b) override;

  // Both bases declare an Init. This one does nothing; the view is set up by the one that takes
  // the popup.
  void Init() override {}
  void Init(LuckyBallPopup& parent) override;
  void Open() override;
  // The popup calls this at its closing even when it showed only the result, so it must not count
  // on an earlier Open.
  void Close() override;
  void Show() override;
  void Hide() override;

  bool IsOpenedPaytable() const;
  TabType CurrentTabType() const { return _currentTabType; }
  void CloseAllTabs();
  void OpenPrevResultTab();
  void OepnPaytable();
  void OnClickInstaPick(int index);
  void OpenInstaPickTab(int index);
  void OnClickTabButton(int type);
  void UpdateEntryNumbers(int index, std::vector<int> numbers);
  void UpdateEntryDisplay();
  void UpdateMainView() { UpdateEnteredTickets(); }
  void UpdatePrevResult();
  // The popup calls this only while IsOpenedPaytable is true.
  void UpdatePaytable(Coins prize, float duration);
  void SetDimmed(bool on);
  void HideCurrentTab();
  void UpdateGem(int gems);
  int GetToggleOnCount() const;
  void OnChangedToggleValue(int index);
  // None when no row is checked. A row without six numbers is never sent.
  std::optional<TicketMap> GetCheckedTicketList() const;
  void UpdateEnteredTickets();
  void UpdateEnterButtonText(int count);

 private:
  void OnCreate() override;
  void OpenTab(TabType type, ITabView& tab);
  Routine EnterTickets();

  std::vector<Ref<LuckyBallEntryItem>> _itemList;
  Ref<LuckyBallPaytable> _paytable;
  Ref<LuckyBallPrevResult> _prevResult;
  Ref<LuckyBallCustomPick> _customPick;
  Ref<Node> _mainTab;
  Ref<Button> _paytableButton;
  Ref<Button> _prevResultButton;
  Ref<Button> _enterButton;
  Ref<Toggle> _helpToggleButton;
  Ref<Node> _enterEnable;
  Ref<Node> _enterExceed;
  Ref<NumberCount> _gemText;  // May be none.
  Ref<NumberCount> _enterButtonText;
  Ref<Node> _dimmed;

  // Neither pointer is owned. The model is a member of the popup, so both end with it.
  LuckyBallPopup* _parent = nullptr;
  LuckyBallModel* _model = nullptr;
  TabType _currentTabType = TabType::Main;
  // Starts as null beside TabType::Main: the main tab is a plain node, not an ITabView.
  ITabView* _currentTab = nullptr;
  bool _isEntering = false;  // Enter is sent once.
};

}  // namespace lumora
