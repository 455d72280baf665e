#pragma once

#include "app/framework/counters/number_count.h"

namespace lumora {

// Draws its text with the text's icons, which are the digits and then , $ K B M in this order.
// Every other character is left out.
class SpriteNumberCount : public NumberCount {
 public:
  bool useGray = false;

  void WriteNumber(uint64_t value) override;
  std::string GetEmojiString() const;  // The tags of the text that was composed last.
  std::string GetEmoji(char character) const;

  void Bind(Binder& b) override;

 private:
  std::string m_plainText;
};

}  // namespace lumora
