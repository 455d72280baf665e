#pragma once

#include <string>

#include "framework/counting/animated_number.h"

namespace lumora {

class Text;

// A counting number, written between a header and a footer into the text on its node.
class AnimatedNumberCount : public AnimatedNumber {
 public:
  std::string header;
  std::string footer;
  float duration = 0.5f;
  NumberFormat numberFormat = NumberFormat::NORMAL;
  int64_t unitMinValue = 1000;
  int64_t decimalPlace = 2;
  int minUnitLevel = 0;
  int maxUnitLevel = 4;

  float Duration() const override { return duration; }
  void UpdateText() override;
  bool inRunning() const { return IsCounting(); }
  const Ref<Text>& text() const { return m_text; }

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  // The text of the amount now counted to: header, number in its format, footer.
  std::string ComposedText() const;

 private:
  Ref<Text> m_text;
};

}  // namespace lumora
