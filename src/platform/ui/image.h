#pragma once

#include <vector>

#include "platform/render/picture.h"
#include "platform/ui/graphic.h"

namespace lumora {

// A picture stretched over the node's rectangle; a panel keeps its corners. Without a picture it
// is a rectangle of its colour.
class Image : public Graphic {
 public:
  // How a part of the picture is cut out. A turn starts at the top.
  enum class Fill { Whole, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

  const Picture& GetPicture() const { return m_picture; }
  void SetPicture(Picture picture) { m_picture = std::move(picture); }
  // Gives the node the picture's own size.
  void SetNativeSize();

  float FillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }

  bool HasContent() const override;
  void Draw(DrawList& list, const Paint& paint) override;
  void Bind(Binder& b) override;

  Fill fill = Fill::Whole;
  bool keepAspect = false;
  Vec2 pictureOffset{0, 0};  // Slides the picture within the rectangle, in fractions of its size.

 protected:
  // A node that was given no size takes the picture's.
  void OnCreate() override;

 private:
  Picture m_picture;
  float m_fillAmount = 1;
};

// The part of the unit square that a fill shows, as a fan around its first corner.
std::vector<Vec2> FilledPart(Image::Fill fill, float amount);

}  // namespace lumora
