#pragma once

#include <memory>
#include <string>

#include "platform/render/text_style.h"
#include "platform/ui/graphic.h"

namespace lumora {

class TextLayout;

// Rich text in the node's rectangle. It does not catch the pointer unless told to.
class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text);
  float FontSize() const { return m_style.fontSize; }
  void SetFontSize(float size);
  const TextStyle& Style() const { return m_style; }
  void SetStyle(TextStyle style);

  // The room that the text takes, wrapped at the node's width if it wraps.
  Vec2 PreferredSize() const;

  bool HasContent() const override { return !m_text.empty(); }
  void Draw(DrawList& list, const Paint& paint) override;
  void Bind(Binder& b) override;

 protected:
  void OnActivate() override { FitNode(); }
  void OnResized() override { FitNode(); }

 private:
  void Changed();
  void FitNode();

  std::string m_text;
  TextStyle m_style;
  bool m_fitWidth = false;  // The node follows the text.
  bool m_fitHeight = false;
  bool m_fitting = false;
  std::unique_ptr<TextLayout> m_layout;  // Made when first drawn.
  Rect m_layoutBox;
};

}  // namespace lumora
