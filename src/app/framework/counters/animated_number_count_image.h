#pragma once

#include <string>
#include <string_view>

#include "framework/counting/animated_number.h"
#include "framework/storage/serializable_dictionary.h"

namespace lumora {

class Text;

// A counting number whose every character is drawn as the text's icon of that name.
class AnimatedNumberCountImage : public AnimatedNumber {
 public:
  // From a character to the name of its icon, where the two differ.
  using ImageNanmeMap = SerializableDictionary<std::string, std::string>;

  static constexpr std::string_view RICH_IMAGE_PREFIX = "<sprite name=\"";
  static constexpr std::string_view RICH_IMAGE_SUFFIX = "\">";

  std::string m_StartText;
  std::string m_ImagePrefix;  // Drawn before every text.
  float m_duration = 0.5f;
  NumberFormat m_NumberFormat = NumberFormat::COMMA;
  ImageNanmeMap m_NameMap;
  std::string m_Header;
  std::string m_Footer;
  int64_t m_UnitMinValue = 1000;
  int64_t m_DecimalPlace = 2;
  int m_MinUnitLevel = 0;
  int m_MaxUnitLevel = 4;

  AnimatedNumberCountImage() { ResettNameMap(); }
  void Init();

  void SetText(std::string_view text);  // Any text, which is turned into tags.
  std::string GetText() const;          // The tags.

  using AnimatedNumber::StartAnimation;
  using AnimatedNumber::StopAnimation;
  // Stays true after a count has ended, until the next `SetNumber` or deactivation.
  bool inRunning() const { return HasCount(); }
  float Duration() const override { return m_duration; }
  void UpdateText() override;
  virtual std::string GetNumberString(int64_t num) const;

  std::string ConvertRichText(std::string_view text) const;
  std::string ChangeLetter(std::string_view character) const;
  void ResettNameMap();
  int nameMapCount() const { return static_cast<int>(m_NameMap.size()); }

  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;

 private:
  Ref<Text> m_text;
};

}  // namespace lumora
