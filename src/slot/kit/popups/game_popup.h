#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/popups/auto_close_popup.h"
#include "framework/sound/sound_struct.h"
#include "platform/animation/skeleton.h"
#include "platform/tweens/ease.h"
#include "slot/engine/machine/run_popups.h"
#include "slot/kit/popups/result_rules.h"

namespace lumora {

// What the games' popups have in common: an opening during which they cannot be closed, buttons and
// a Space key that come alive on cue, and a closing fade. A game derives from one of the roles
// (`AnnouncementPopup`, `ResultPopup`, `JackpotWinPopup`, `ChoicePopup`) and gives its `Style`.
class GamePopup : public AutoClosePopup, public RunPopupReceiver {
 public:
  enum class Entrance { Appear, FadeIn, PopIn };
  enum class Amount { Counted, Written };
  enum class SpaceAction {
    None,
    Close,
    Share,  // Closes where sharing is not offered.
  };

  static constexpr float kButtonFadeSeconds = 0.5f;

  // The body grows from one scale to another as the popup opens.
  struct ScaleIn {
    float from = 1;
    float to = 1;
    float seconds = 0;
    Ease ease = Ease::InCubic;
  };

  // Times are seconds from the opening. The defaults are a popup that is ready at once.
  struct Style {
    std::string_view intro = "intro";  // The skeleton's animations; empty for none.
    std::string_view loop = "loop";
    // The loop starts this long after the opening, in place of what plays then; at 0 it follows
    // the intro.
    float loopAfter = 0;
    // The intro waits this long after the opening, and the skeleton's object is hidden meanwhile
    // unless it is to show at once, at rest.
    float introAfter = 0;
    bool showsBeforeIntro = false;
    float fadeInAfter = 0;
    float fadeIn = 0;
    float lockedFor = 0;  // Closing is refused, and the buttons and Space are off.
    // Whether buttons shown during the lock are drawn as locked. Where not, they look as they are
    // and only ignore taps until it ends.
    bool greysButtonsWhileLocked = true;
    float buttonsShownAfter = 0;
    Entrance buttonEntrance = Entrance::Appear;
    float buttonFadeSeconds = kButtonFadeSeconds;  // Of `Entrance::FadeIn`.
    float buttonsUsableAfter = 0;                  // These two are for what outlasts the lock.
    float spaceAfter = 0;
    Amount amount = Amount::Counted;
    SpaceAction onSpace = SpaceAction::Close;
    float fadeOut = 0;
    Ease fadeOutEase = Ease::OutQuad;
    // Whether the timer's close plays the outro; without, the popup goes at once.
    bool outroOnTimeout = true;
    bool hidesButtonsOnClose = false;  // At once, before the outro.
    // Played as a button closes the popup, or shares, and the press is taken.
    const SoundStruct* buttonSound = nullptr;
    ScaleIn scaleIn;
    // A result's amount drops in as it fades in: from this many times its size, over as long.
    ScaleIn amountDropIn;
    // A result's amount fades in from nothing, this long after the opening, over as long.
    float amountFadeInAfter = 0;
    float amountFadeIn = 0;
    // A result's congratulation (`m_Cong`), or its view for no win (`m_Comp`) where it shows that,
    // fades in from nothing, this long after the opening, over as long; the rest of the popup is
    // there at once.
    float congFadeInAfter = 0;
    float congFadeIn = 0;
    // A result's amount stays empty and hidden until this long after the opening, and is then shown
    // and counted (or written) from nothing.
    float amountAfter = 0;
    // A result's amount shows 0 at once, and counts (or is written) from there this long after the
    // opening.
    float countAfter = 0;
    // At each showing the popup rises over this long from the height that its template gives it to
    // the height `slideTo`.
    float slideIn = 0;
    float slideTo = 0;
    Ease slideEase = Ease::Linear;
    // The rise starts where the popup stands instead: a popup kept for the visit rises only at
    // its first showing, and stays where that left it.
    bool slidesFromWhereItStands = false;
    float closesAfter = 0;  // By itself, well before its timer; 0 for never.
    // A share pressed during the lock is taken: the lock refuses only closes.
    bool sharesWhileLocked = false;
    // A share asked for (by Space) goes out for any player who is not a guest, also where the
    // popup offers no share button; a guest's closes the popup.
    bool sharesWithoutItsButton = false;
    bool holdsWhileSharing = false;       // A share keeps the popup from closing until it answers.
    bool buttonsOffWhileSharing = false;  // Its buttons can no longer be pressed meanwhile.
    // Whether the close that a share's answer brings plays the outro.
    bool outroAfterShare = true;
    // What a result shows: see result_rules.h.
    ButtonRule buttons = ButtonRule::ByWin;
    AmountFormat amountFormat;  // A prefix here replaces the template's.
    // How an announcement writes the spins it tells of. A format given here says its digits too,
    // since `AmountFormat` groups them by default.
    AmountFormat countFormat = {.digits = AmountFormat::Digits::Plain};
    std::span<const FontStep> fontSteps;
    std::span<const int> artCounts;  // The counts that `m_Arts` show, going up.
  };

  void Bind(Binder& b) override;

  // Starts a showing. A role's own `Init` fills the popup in, and then calls this one.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  // As a run's popup (run_popups.h): `Init` with the facts that the role reads.
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.closeAfter); }
  // Refused while the popup is locked. The timer's close is then made up for when the lock ends.
  void Close() override;
  void onSpaceInput() override;

 protected:
  virtual Style GetStyle() const { return {}; }
  // A style whose skeleton plays neither intro nor loop: the frame stands still.
  static constexpr Style AtRest(Style style) {
    style.intro = "";
    style.loop = "";
    return style;
  }
  // Plays the style's animations and cues. An opening that no style describes overrides it, and
  // takes the steps below in its own order; the popup is locked when it begins.
  virtual Routine Opening();
  // The close has been accepted, and the outro is about to begin.
  virtual void OnClosing() {}
  // What plays between the accepted close and the close itself; by default the style's fade. The
  // popup stays locked meanwhile, so it closes once.
  virtual Routine Outro();

  // A button's close: its sound, where the press is taken, and `Close`. Templates bind it as
  // "Close".
  void PressClose();
  void PlayButtonSound() const;
  // The next close goes without the outro.
  void SkipOutro() { m_outroSkipped = true; }

  void Lock() { m_IsClose = true; }
  void Unlock();
  bool IsLocked() const { return m_IsClose; }
  void EnableSpace() { m_EnableSpaceKey = true; }

  // Before `Init`: whether a button is part of this showing. None is passed over.
  void OfferButton(const Ref<Node>& button, bool offered);
  bool IsOffered(const Ref<Node>& button) const;
  void ShowButtons(Entrance entrance = Entrance::Appear, float fadeSeconds = kButtonFadeSeconds);
  void HideButtons();
  virtual void SetButtonsUsable(bool usable);
  // One of them alone, such as a button that comes alive later than the others.
  static void SetButtonUsable(const Ref<Node>& button, bool usable);

  // Shows one of `m_Arts` alone; an index outside them hides them all.
  void ShowArt(int index);
  // Shows the art of a count by the style's `artCounts`.
  void ShowArtFor(int count);

  void OnDeactivate() override;

  Ref<Skeleton> m_Skeleton;  // Optional. Its node is the body that `ScaleIn` grows.
  std::vector<Ref<Node>> m_Arts;

 private:
  void PlayAnimations(const Style& style);
  void StartIntro();
  void StartLoop();
  void Cue(float seconds, Callback<> step);
  Routine CueLater(float seconds, Callback<> step);
  Routine OutroAndClose();
  Routine CloseAfter(float seconds);
  void SlideIn(float seconds, float toY, Ease ease = Ease::Linear, bool fromWhereItStands = false);

  std::vector<Ref<Node>> m_buttons;
  bool m_IsClose = false;
  bool m_isLeaving = false;
  bool m_closeIsOverdue = false;
  bool m_outroSkipped = false;
  double m_openedAt = 0;  // As the timer started.
  // When the style's loop is due to take over, while it has not.
  std::optional<double> m_loopDueAt;
  std::optional<float> m_slideFromY;  // The template's height, taken at the first showing.
};

}  // namespace lumora
