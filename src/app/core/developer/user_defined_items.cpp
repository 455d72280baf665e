/*
 * Draws the parts of the reel editor: symbol cells, the reels that are stacked from them, and
 * preset buttons. Cells and presets hold an id and raise `OnSelect` with themselves when pressed,
 * but change nothing on their own. The subscriber decides what the press means and answers through
 * `Set`, `SetSelected` or `ShowState`.
 */
#include "app/core/developer/user_defined_items.h"

#include "platform/templates/binder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr Color kSelectedColor{1, 216 / 255.0f, 0, 1};
constexpr Color kUsedColor{0, 137 / 255.0f, 131 / 255.0f, 1};
constexpr Color kPlainFrameColor{0.44f, 0.29f, 0.74f, 1};
constexpr Color kUnusedColor{0.12f, 0.05f, 0.27f, 1};
constexpr float kCellScale = 0.7f;

Color FrameColor(bool isSelected) { return isSelected ? kSelectedColor : kPlainFrameColor; }

}  // namespace

LUMORA_COMPONENT(UDSymbolItem);
LUMORA_COMPONENT(UDReelItem);
LUMORA_COMPONENT(UDPresetItem);

void UDSymbolItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_frame", m_frame);
  b.Field("m_picture", m_picture);
  b.Field("m_idText", m_idText);
  b.Field("m_anyMark", m_anyMark);
  b.Handler("Select", [this] { OnSelect.Raise(*this); });
}

void UDSymbolItem::Set(int id, const Look& look) {
  m_id = id;
  m_isSkeleton = look.isSkeleton;
  m_picture->SetPicture(look.picture);
  // An empty look has no picture. The image is switched off then, and the id or the any mark
  // stands alone.
  m_picture->SetEnabled(static_cast<bool>(look.picture));
  m_idText->SetText(id == kAnySymbol ? "" : std::to_string(id));
  m_anyMark->SetActive(id == kAnySymbol);
}

void UDSymbolItem::SetSelected(bool selected) { m_frame->SetColor(FrameColor(selected)); }

void UDReelItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_title", m_title);
}

// Appends to `SymbolList`, so it is meant to run once for each reel.
void UDReelItem::Init(int index, int rows, const UDSymbolItem& cell) {
  m_title->SetText(std::to_string(index));
  // The cells are shrunk by the same factor, so this spacing stacks them edge to edge.
  const float pitch = cell.GetNode().Size().y * kCellScale;
  for (int row = 0; row < rows; ++row) {
    UDSymbolItem& item = Instantiate(cell, GetNode());
    item.GetNode().SetLocalScale(kCellScale);
    // Centres the column on the reel: 3 rows lie at 1, 0 and -1 pitches, 4 rows at 1.5, 0.5, -0.5
    // and -1.5.
    item.GetNode().SetAnchoredPosition({0, ((rows - 1) / 2.0f - row) * pitch});
    item.Set(UDSymbolItem::kAnySymbol, {});
    SymbolList.emplace_back(item);
  }
}

void UDPresetItem::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_frame", m_frame);
  b.Field("m_face", m_face);
  b.Field("m_idText", m_idText);
  b.Handler("Select", [this] { OnSelect.Raise(*this); });
}

void UDPresetItem::SetID(int id) {
  m_id = id;
  m_idText->SetText(std::to_string(id));
}

void UDPresetItem::ShowState(bool isSelected, bool isUsed) {
  m_frame->SetColor(FrameColor(isSelected));
  m_face->SetColor(isUsed ? kUsedColor : kUnusedColor);
}

}  // namespace lumora
