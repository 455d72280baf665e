#pragma once

#include <vector>

#include "platform/base/color.h"
#include "platform/events/event.h"
#include "platform/render/picture.h"
#include "platform/scene/node.h"

// The parts of the reel editor.
namespace lumora {

class Image;
class Text;

// A cell of a reel, or an entry of the symbol menu.
class UDSymbolItem final : public Component {
 public:
  static constexpr int kAnySymbol = -1;

  // A symbol that a skeleton animates is shown by the picture of its first pose.
  struct Look {
    Picture picture;
    bool isSkeleton = false;
  };

  void Bind(Binder& b) override;

  int ID() const { return m_id; }
  bool IsSkeletonSymbol() const { return m_isSkeleton; }
  void Set(int id, const Look& look);
  void SetSelected(bool selected);

  Event<UDSymbolItem&> OnSelect;

 private:
  Ref<Image> m_frame;
  Ref<Image> m_picture;
  Ref<Text> m_idText;
  Ref<Node> m_anyMark;
  int m_id = kAnySymbol;
  bool m_isSkeleton = false;
};

class UDReelItem final : public Component {
 public:
  void Bind(Binder& b) override;
  void Init(int index, int rows, const UDSymbolItem& cell);

  std::vector<Ref<UDSymbolItem>> SymbolList;  // From the top down.

 private:
  Ref<Text> m_title;
};

class UDPresetItem final : public Component {
 public:
  void Bind(Binder& b) override;

  int ID() const { return m_id; }
  void SetID(int id);
  void ShowState(bool isSelected, bool isUsed);

  Event<UDPresetItem&> OnSelect;

 private:
  Ref<Image> m_frame;
  Ref<Image> m_face;
  Ref<Text> m_idText;
  int m_id = 0;
};

}  // namespace lumora
