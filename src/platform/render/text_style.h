#pragma once

#include <string>
#include <vector>

#include "platform/render/gradient.h"
#include "platform/render/picture.h"

namespace lumora {

enum class FontWeight { Regular, Medium, SemiBold, Bold, ExtraBold, Black };
enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A picture that rich text can show as <sprite=index> or <sprite name="name">.
struct TextIcon {
  void Bind(Binder& b);

  std::string name;
  Picture picture;
};

struct TextShadow {
  Vec2 offset{0};
  Color color{0, 0, 0, 0};
};

LUMORA_PLAIN_FIELD_TYPE(TextShadow);  // [x, y, colour].

// How a text is set, apart from its colour. Lengths are design pixels.
struct TextStyle {
  // Declares the members below as fields of the component that holds the style.
  void Bind(Binder& b);

  float fontSize = 32;
  FontWeight weight = FontWeight::Bold;
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = false;
  bool shrink = false;  // Makes the type smaller, down to `minFontSize`, until the text fits.
  float minFontSize = 8;
  float lineSpacing = 1;
  float letterSpacing = 0;
  bool richText = true;
  Gradient gradient;  // From the top of the capitals to the baseline; multiplies the colour.
  Stroke outline;
  TextShadow shadow;
  std::vector<TextIcon> icons;  // None means the standard set, kit/text_icons.
};

}  // namespace lumora
