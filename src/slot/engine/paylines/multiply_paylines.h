#pragma once

#include <vector>

#include "slot/engine/paylines/paylines.h"

namespace lumora {

class SlotMachine;

// These two sit on the node of a `Paylines`, and make the lines of each multiplier step stand out.

// Draws only the lines of the step.
class MultiplyPaylineDisplayer : public Component {
 protected:
  void OnStart() override;
  virtual bool ClearsOtherLines() const { return true; }

 private:
  void ShowOnly(const std::vector<int>& lines);

  Ref<Paylines> m_Paylines;
  Ref<SlotMachine> m_Slot;
};

// Recolours the lines of the step and lifts them above the others, until the multipliers are done.
class MultiplyPaylineColorChanger : public Component {
 public:
  void Bind(Binder& b) override;

  Color m_ChangeColor;
  float m_DelayTime = 0;
  bool m_Sequence = false;  // Each step first puts back the lines of the one before.
  int m_TopOrder = 0;
  int m_NormalOrder = 0;

 protected:
  void OnStart() override;

 private:
  struct paylineColor {
    int line = 0;
    Color lineColor;
  };

  Routine Listen();
  Routine Highlight(std::vector<int> lines);
  void Paint(int line, Color color, int order);
  void LowerLines();
  void RestoreColors();

  Ref<Paylines> m_Paylines;
  std::vector<paylineColor> m_OrigimalPaylineColor;
  std::vector<Ref<LineRenderer>> m_LineRendererList;  // Those that are lifted.
};

}  // namespace lumora
