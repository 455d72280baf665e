/*
 * Runs one pick board from opening to close. Init chooses the board for the milestone, collects
 * its boxes and starts the hints; a tap or the time-out then starts a pick. Each pick takes one id
 * from the front of the shared queue, shows it, and either hands the board back to the player or
 * goes on to EndOfGame. `_pickBoxSelected` is the gate: while it is true, during a pick or the
 * ending, taps are ignored. InitPickBoxAni works on the lists that Init filled, so it has to run
 * before the next Init clears them.
 */
#include "games/slot20/slot20_minigame.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "app/framework/extensions/scene_object_extension.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Shorter than the 1 + 1 seconds that a revealing pick waits, so the hint loop wakes during the
// first pick, sees the gate shut and ends. A longer pause could sleep through the pick.
constexpr float kHintSeconds = 1.5f;
constexpr float kRevealSeconds = 1;
constexpr float kResultSeconds = 1;
constexpr float kOutroSeconds = 2;
constexpr Color kLeftOverTint{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
constexpr Color kClosedTint{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 0};
// In the same order as `boards` in Init, which uses the position found here as its index.
constexpr int kMilestones[] = {10, 25, 50};

// A draw in [0, count) that differs from the last one, unless the second draw hits it again.
int DrawAgainOnRepeat(int count, int last) {
  // A `last` of -1 matches no draw, so the first call draws once.
  const int draw = Random::Range(0, count);
  return draw == last ? Random::Range(0, count) : draw;
}

}  // namespace

LUMORA_COMPONENT(Slot20_Minigame);

void Slot20_PickImage::Bind(Binder& b) {
  b.Field("name", name);
  b.Field("picture", picture);
}

void Slot20_Minigame::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("_pick10", _pick10);
  b.Field("_pick25", _pick25);
  b.Field("_pick50", _pick50);
  b.Field("_pickChooseABox", _pickChooseABox);
  b.Field("_pickChooseAnotherBox", _pickChooseAnotherBox);
  b.Field("_pickResultWild", _pickResultWild);
  b.Field("_pickSelectedImage", _pickSelectedImage);
  b.Field("_pickWildImage", _pickWildImage);
  b.Field("_pickImageList", _pickImageList);
  b.Field("_pickBGM", _pickBGM);
  b.Field("_boxOpen", _boxOpen);
  b.Field("_pickIntro", _pickIntro);
  b.Field("_pickOutro", _pickOutro);
  b.Field("_pickTouch", _pickTouch);
}

std::string_view Slot20_Minigame::GetSymbolAniName(int64_t id) {
  switch (id) {
    case SYMBOL_LO1: return "winL1";
    case SYMBOL_LO2: return "winL2";
    case SYMBOL_LO3: return "winL3";
    case SYMBOL_LO4: return "winL4";
    case SYMBOL_LO5: return "winL5";
    case SYMBOL_LO6: return "winL6";
    case SYMBOL_MI1: return "winM1";
    case SYMBOL_MI2: return "winM2";
    case SYMBOL_MI3: return "winM3";
    case SYMBOL_MI4: return "winM4";
    case SYMBOL_HI1: return "winH1";
    case SYMBOL_WIL: return "waiting";
    case SYMBOL_SCA: return "winScatter";
    default: return "";
  }
}

Picture Slot20_Minigame::GetSprite(int64_t id) const {
  const std::string name = std::to_string(id);
  const auto found = std::ranges::find(_pickImageList, name, &Slot20_PickImage::name);
  return found == _pickImageList.end() ? Picture() : found->picture;
}

// ---- Opening

void Slot20_Minigame::Init(int64_t wildCount, std::shared_ptr<Slot20_RevealQueue> pickSymbol,
                           float autoCloseDelay, CloseCallback onCloseCallback) {
  AutoClosePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  _pickBoxSelected = false;
  HideNodes({_pick10, _pick25, _pick50});
  // Popping from the shared queue empties the machine's too, so ids revealed here are not handed
  // to a later board. A null queue becomes an empty one, since the code below dereferences it
  // unchecked.
  _pickSymbol = pickSymbol ? std::move(pickSymbol) : std::make_shared<Slot20_RevealQueue>();
  _pickSymbolList.clear();
  _pickBoxList.clear();
  // Cleared here because InitPickBox only appends to it.
  _pickBoxAniList.clear();
  const Ref<Node> boards[] = {_pick10, _pick25, _pick50};
  const auto milestone = std::ranges::find(kMilestones, wildCount);
  // A count of 25 is found at index 1 and gives `_pick25`. A count such as 30 gives no board and
  // so no boxes to tap; with ids still queued, Close then ends the game.
  InitPickBox(milestone == std::end(kMilestones) ? Ref<Node>()
                                                 : boards[milestone - std::begin(kMilestones)]);
  ShowNodes({_pickChooseABox});
  HideNodes({_pickChooseAnotherBox, _pickResultWild});
  SoundManager::Instance().PlayBGM(_pickBGM, {.fadeIn = false});
  PlaySFX(_pickIntro);
  // A board with nothing to reveal has nothing to wait for.
  if (_pickSymbol->empty()) {
    _pickBoxSelected = true;
    StartRoutine(EndOfGame());
  }
}

void Slot20_Minigame::InitPickBox(const Ref<Node>& board) {
  _pickBoxTarget = board;
  _pickBoxes.clear();
  _pickBoxFirst = nullptr;
  if (board) {
    board->SetActive(true);
    for (int i = 1; i <= kBoxCount; ++i) {
      // The number is padded to two digits: 1 gives Box01, 11 gives Box11. A missing box is
      // skipped, and one without an Ani node can be picked but gets no hint, so positions in the
      // two lists need not agree.
      const Ref<Node> box =
          SceneObjectExtension::Find(board, fmt::format("Box{:02}", i), /*includeInactive=*/true);
      if (!box) continue;
      if (i == 1) _pickBoxFirst = box;
      _pickBoxes.push_back(box);
      if (const Ref<Node> ani = SceneObjectExtension::Find(box, "Ani", /*includeInactive=*/true)) {
        _pickBoxAniList.push_back(ani);
      }
    }
  }
  ActiveBoxButton(true);
  StartRoutine(PickBoxRandomOverAni());
}

void Slot20_Minigame::ActiveBoxButton(bool active) {
  // Dropping the old subscriptions first keeps it to one per box, however often this is called
  // with true.
  for (Subscription& click : _boxClicks) click.Cancel();
  _boxClicks.clear();
  if (!active) return;
  for (const Ref<Node>& box : _pickBoxes) {
    if (const Ref<Button> button = box->Get<Button>()) {
      _boxClicks.push_back(button->onClick.Subscribe(this, [this, box] { OnButtonBox(box); }));
    }
  }
}

void Slot20_Minigame::PlayOver(const Ref<Skeleton>& ani) const {
  if (ani) ani->Play("over", /*loop=*/false, /*track=*/0);
}

bool Slot20_Minigame::IsPicked(const Ref<Node>& box) const {
  return std::ranges::find(_pickBoxList, box) != _pickBoxList.end();
}

Ref<Node> Slot20_Minigame::FirstFreeBox() const {
  const auto free = std::ranges::find_if(
      _pickBoxes, [this](const Ref<Node>& box) { return box && !IsPicked(box); });
  return free == _pickBoxes.end() ? Ref<Node>() : *free;
}

// Until the first pick, one box at a time invites a touch.
Routine Slot20_Minigame::PickBoxRandomOverAni() {
  int last = -1;
  while (!_pickBoxSelected && !_pickBoxAniList.empty()) {
    last = DrawAgainOnRepeat(static_cast<int>(_pickBoxAniList.size()), last);
    if (const Ref<Node>& ani = _pickBoxAniList[last]) PlayOver(ani->Get<Skeleton>());
    co_await Seconds(kHintSeconds);
  }
}

// ---- Picks

void Slot20_Minigame::OnButtonBox(Ref<Node> box) {
  // After each pick that leaves the board open, ActiveBoxButton subscribes the opened boxes again
  // as well, so the gate alone would not keep them from being picked twice.
  if (_pickBoxSelected || !box || IsPicked(box)) return;
  StartRoutine(PickSymbolCourtine(std::move(box)));
}

void Slot20_Minigame::Close() {
  // A pick or the ending is already running, so the time-out must not start another beside it.
  if (_pickBoxSelected) {
    AutoClosePopup::Close();
    return;
  }
  // The first box may be open already, from the player's own first pick.
  if (const Ref<Node> box = FirstFreeBox()) {
    StartRoutine(PickSymbolCourtine(box));
  } else {
    _pickBoxSelected = true;
    StartRoutine(EndOfGame());
  }
}

// One pick. The board ends when the queue is empty, or when no box is left to pick; otherwise it
// waits for the next.
Routine Slot20_Minigame::PickSymbolCourtine(Ref<Node> box) {
  PlaySFX(_pickTouch);
  // The gate and the record are both set before the first wait: a second tap in the meantime is
  // refused, and FirstFreeBox below no longer counts this box.
  _pickBoxSelected = true;
  _pickBoxList.push_back(box);
  if (const Ref<Button> button = box->Get<Button>()) button->SetInteractable(false);
  ActiveBoxButton(false);

  if (!_pickSymbol->empty()) {
    // With 64 and 256 queued, the first pick shows 64 and the board goes on; the second shows 256,
    // empties the queue and ends it. Recording the id keeps the left-over boxes from showing it
    // again.
    const int64_t id = _pickSymbol->front();
    _pickSymbol->pop_front();
    _pickSymbolList.push_back(id);
    co_await OpenSelectedBox(box, id);
  }
  if (_pickSymbol->empty() || !FirstFreeBox()) {
    co_await EndOfGame();
    co_return;
  }
  HideNodes({_pickResultWild, _pickChooseABox});
  ShowNodes({_pickChooseAnotherBox});
  ActiveBoxButton(true);
  _pickBoxSelected = false;
}

Routine Slot20_Minigame::OpenSelectedBox(Ref<Node> box, int64_t id) {
  if (const Ref<Node> ani = SceneObjectExtension::Find(box, "Ani", /*includeInactive=*/true)) {
    ani->SetActive(true);
    if (const Ref<Skeleton> skeleton = ani->Get<Skeleton>()) {
      skeleton->Play(GetSymbolAniName(id), /*loop=*/false, /*track=*/0);
    }
  }
  if (const Ref<Image> image = box->Get<Image>()) {
    image->SetPicture(GetSprite(id));
    // InitPickBoxAni leaves a closed box with alpha 0, so without this the new picture would stay
    // invisible.
    image->SetColor(kWhite);
  }
  PlaySFX(_boxOpen);
  co_await Seconds(kRevealSeconds);
  HideNodes({_pickChooseABox, _pickChooseAnotherBox});
  ShowNodes({_pickResultWild});
  if (_pickSelectedImage) _pickSelectedImage->SetPicture(GetSprite(id));
  // For id 64 this looks up the picture named 10064.
  if (_pickWildImage) _pickWildImage->SetPicture(GetSprite(id + kWildFormOffset));
  co_await Seconds(kResultSeconds);
}

Routine Slot20_Minigame::EndOfGame() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  ShowLeftAnotherBox();
  PlaySFX(_pickOutro);
  co_await Seconds(kOutroSeconds);
  AutoClosePopup::Close();
}

void Slot20_Minigame::ShowLeftAnotherBox() {
  for (const Ref<Node>& box : _pickBoxes) {
    if (IsPicked(box)) continue;
    box->SetActive(true);
    if (const Ref<Node> ani = SceneObjectExtension::Find(box, "Ani", /*includeInactive=*/true)) {
      ani->SetActive(false);
    }
    if (const Ref<Image> image = box->Get<Image>()) {
      // Each call records the id it drew, so the boxes differ while pictures last. If two of 11
      // pictures were revealed by picks, 9 remain for the 9 boxes left.
      image->SetPicture(GetRandomLeftSprite());
      image->SetColor(kLeftOverTint);
    }
  }
}

// A picture of the first ones that shows none of the symbols on the board yet, drawn from those
// that are left; none once every one is shown.
Picture Slot20_Minigame::GetRandomLeftSprite() {
  std::vector<const Slot20_PickImage*> left;
  const int count = std::min(kLeftOverPictures, static_cast<int>(_pickImageList.size()));
  for (int i = 0; i < count; ++i) {
    const Slot20_PickImage& image = _pickImageList[i];
    const bool shown = std::ranges::any_of(
        _pickSymbolList, [&image](int64_t id) { return std::to_string(id) == image.name; });
    if (!shown) left.push_back(&image);
  }
  if (left.empty()) return {};
  const Slot20_PickImage& drawn = *left[Random::Range(0, static_cast<int>(left.size()))];
  int64_t id = 0;
  // The name has to be a plain decimal number. The id read here is turned back into text for the
  // comparison above, so 064 would become 64 and not match its own name.
  std::from_chars(drawn.name.data(), drawn.name.data() + drawn.name.size(), id);
  _pickSymbolList.push_back(id);
  return drawn.picture;
}

// ---- Closing

void Slot20_Minigame::InitPickBoxAni() {
  // Init does not undo the look of opened boxes, so a board that is shown again relies on this
  // reset.
  for (const Ref<Node>& ani : _pickBoxAniList) {
    if (ani) PlayOver(ani->Get<Skeleton>());
  }
  for (const Ref<Node>& box : _pickBoxes) {
    box->SetActive(true);
    if (const Ref<Button> button = box->Get<Button>()) button->SetInteractable(true);
    // ShowLeftAnotherBox may have turned this node off, so the search has to include inactive
    // nodes.
    if (const Ref<Node> ani = SceneObjectExtension::Find(box, "Ani", /*includeInactive=*/true)) {
      ani->SetActive(true);
    }
    if (const Ref<Image> image = box->Get<Image>()) {
      image->SetPicture(Picture());
      image->SetColor(kClosedTint);
    }
  }
}

}  // namespace lumora
