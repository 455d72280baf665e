#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/popups/auto_close_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/events/event.h"
#include "platform/render/picture.h"

namespace lumora {

class Image;
class Skeleton;

// The symbols still to be revealed on the pick board, lowest id first. The machine and its board
// hold the same one.
using Slot20_RevealQueue = std::deque<int64_t>;

// A picture of the board, named by the decimal id of the symbol that it shows: "64", and "10064"
// for that symbol's wild form.
struct Slot20_PickImage {
  std::string name;
  Picture picture;
  void Bind(Binder& b);
};

// The board of eleven boxes that opens when the free-spin wild count reaches 10, 25 or 50. Each
// pick reveals the next symbol of the machine's queue, which from then on is wild; the box picked
// decides nothing. When the queue is empty the other boxes show symbols that were not revealed,
// and the board closes. It is a hidden child of the machine, which shows and hides it.
class Slot20_Minigame final : public AutoClosePopup {
 public:
  static constexpr int64_t SYMBOL_LO1 = 1;
  static constexpr int64_t SYMBOL_LO2 = 2;
  static constexpr int64_t SYMBOL_LO3 = 4;
  static constexpr int64_t SYMBOL_LO4 = 8;
  static constexpr int64_t SYMBOL_LO5 = 16;
  static constexpr int64_t SYMBOL_LO6 = 32;
  static constexpr int64_t SYMBOL_MI1 = 64;
  static constexpr int64_t SYMBOL_MI2 = 128;
  static constexpr int64_t SYMBOL_MI3 = 256;
  static constexpr int64_t SYMBOL_MI4 = 512;
  static constexpr int64_t SYMBOL_HI1 = 1024;
  static constexpr int64_t SYMBOL_WIL = 2048;
  static constexpr int64_t SYMBOL_SCA = 4096;
  static constexpr int64_t SYMBOL_MX1 = 8192;
  static constexpr int64_t SYMBOL_MX2 = 16384;
  static constexpr int64_t SYMBOL_MX3 = 32768;
  static constexpr int64_t SYMBOL_MX4 = 65536;

  static constexpr int kBoxCount = 11;  // "Box01" to "Box11".
  // The first entries of `_pickImageList`, from which the boxes left over draw their pictures.
  static constexpr int kLeftOverPictures = 11;
  static constexpr int kWildFormOffset = 10000;

  void Bind(Binder& b) override;

  using AutoClosePopup::Init;
  // Opens the board of the milestone `wildCount` on the machine's queue.
  void Init(int64_t wildCount, std::shared_ptr<Slot20_RevealQueue> pickSymbol, float autoCloseDelay,
            CloseCallback onCloseCallback);
  // Closes every box again, once the machine has hidden the board.
  void InitPickBoxAni();
  // The time-out. Without a pick under way the first box still closed is picked for the player,
  // once, and the board then waits for the player's picks; during a pick it closes at once.
  void Close() override;
  void OnButtonBox(Ref<Node> box);

  // None when no picture has the id's name.
  Picture GetSprite(int64_t id) const;
  static std::string_view GetSymbolAniName(int64_t id);

  // The ids shown on this board so far, revealed and left over.
  const std::vector<int64_t>& shownIds() const { return _pickSymbolList; }
  const std::vector<Ref<Node>>& pickedBoxes() const { return _pickBoxList; }
  bool isPicking() const { return _pickBoxSelected; }

 private:
  void InitPickBox(const Ref<Node>& board);
  void ActiveBoxButton(bool active);
  Ref<Node> FirstFreeBox() const;
  bool IsPicked(const Ref<Node>& box) const;
  void PlayOver(const Ref<Skeleton>& ani) const;

  Routine PickBoxRandomOverAni();
  Routine PickSymbolCourtine(Ref<Node> box);
  Routine OpenSelectedBox(Ref<Node> box, int64_t id);
  Routine EndOfGame();
  void ShowLeftAnotherBox();
  Picture GetRandomLeftSprite();

  Ref<Node> _pick10;
  Ref<Node> _pick25;
  Ref<Node> _pick50;
  Ref<Node> _pickChooseABox;
  Ref<Node> _pickChooseAnotherBox;
  Ref<Node> _pickResultWild;
  Ref<Image> _pickSelectedImage;
  Ref<Image> _pickWildImage;
  std::vector<Slot20_PickImage> _pickImageList;
  SoundClip _pickBGM;
  SFXAudioClipInfo _boxOpen;
  SFXAudioClipInfo _pickIntro;
  SFXAudioClipInfo _pickOutro;
  SFXAudioClipInfo _pickTouch;

  std::shared_ptr<Slot20_RevealQueue> _pickSymbol;
  Ref<Node> _pickBoxTarget;
  std::vector<int64_t> _pickSymbolList;
  std::vector<Ref<Node>> _pickBoxList;  // Picked, in order.
  std::vector<Ref<Node>> _pickBoxes;    // Found on the board in use, Box01 first.
  std::vector<Ref<Node>> _pickBoxAniList;
  bool _pickBoxSelected = false;
  Ref<Node> _pickBoxFirst;
  std::vector<Subscription> _boxClicks;
};

}  // namespace lumora
