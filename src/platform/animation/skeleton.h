#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/animation/animation_clip.h"
#include "platform/events/event.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"

namespace lumora {

// One playing of an animation on a track of a `Skeleton`. A routine that awaits it goes on when it
// has played through once, or has been replaced or cleared.
class Playback {
 public:
  const std::string& Name() const { return m_name; }
  int Track() const { return m_track; }
  float Length() const { return m_clip.Length(); }
  bool IsComplete() const { return m_complete; }  // It has played through at least once.
  bool keepWaiting() const { return !m_complete && !m_ended; }

  float time = 0;  // Seconds played, over all loops. To seek, set it and `AdvanceBy(0)`.
  float timeScale = 1;
  bool loop = false;

  Event<> onComplete;  // At the end of each loop.
  Event<const std::string&> onEvent;

 private:
  friend class Skeleton;

  std::string m_name;
  AnimationClip m_clip;
  int m_track = 0;
  float m_startsAt = 0;  // On the clock of the playback before it.
  bool m_advanced = false;
  bool m_complete = false;
  bool m_ended = false;
};

// A figure with named animations, in the world or on a canvas. Its bones are the nodes below it,
// and its colour tints them all. Animations play on tracks, the higher over the lower, while it is
// active and enabled. A name that it does not define lasts one second and completes.
//
//   skeleton->Play("start");
//   skeleton->QueueLoop("loop");
//   co_await skeleton->Play("end");
class Skeleton final : public Tint, private Animated {
 public:
  Skeleton();
  ~Skeleton() override;
  void Bind(Binder& b) override;

  // Replaces what the track is playing and has queued.
  std::shared_ptr<Playback> Play(std::string_view name, bool loop = false, int track = 0);
  std::shared_ptr<Playback> Loop(std::string_view name, int track = 0);
  // Plays it when the last one on the track next completes, earlier by a negative `delay`. A
  // positive one counts from that one's start instead. On an empty track it starts at once.
  std::shared_ptr<Playback> Queue(std::string_view name, bool loop = false, float delay = 0,
                                  int track = 0);
  std::shared_ptr<Playback> QueueLoop(std::string_view name, float delay = 0, int track = 0);
  // Null for an empty track. An animation that has completed stays until it is replaced.
  std::shared_ptr<Playback> Current(int track = 0) const;

  // These leave the bones as they are.
  void ClearTrack(int track = 0);
  void ClearTracks();
  // Puts the bones back as the template has them, until a track next moves them.
  void SetToSetupPose();
  // As good as new: the template's pose, skin and first animation, white, at time scale 1, and
  // without listeners but those of `onPosed`.
  void Reset();
  // Moves the tracks on and poses the bones now, whether or not it is active.
  void AdvanceBy(float seconds);

  bool HasAnimation(std::string_view name) const;
  float LengthOf(std::string_view name) const;

  // A skin is a child of the template's `skins` node; only the one of that name is shown.
  const std::string& Skin() const { return m_skin; }
  void SetSkin(std::string_view name);

  // The first node of that name below it, depth first; none when there is none.
  Ref<Node> FindBone(std::string_view name) const;

  // Where all its bones are drawn in the world. On a canvas the tree decides.
  int SortingOrder() const;
  void SetSortingOrder(int order);
  void SetSortingLayer(SortingLayer layer);

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  float timeScale = 1;  // 0 freezes it.

  Event<Playback&> onStart;
  Event<Playback&> onComplete;        // At the end of each loop.
  Event<Playback&> onEnd;             // It was replaced or cleared.
  Event<const std::string&> onEvent;  // An animation's named event.
  Event<> onPosed;                    // After each frame in which it played.

 private:
  // The first is playing and the others wait.
  using TrackQueue = std::vector<std::shared_ptr<Playback>>;

  void OnCreate() override;
  void OnActivate() override;
  bool Advance(float gameSeconds) override;

  AnimationClip ClipNamed(std::string_view name) const;
  std::shared_ptr<Playback> NewPlayback(std::string_view name, bool loop, int track);
  void AdvanceTrack(int track, float seconds);
  void AdvancePlayback(Playback& playback, float seconds);
  void EndAll(const TrackQueue& queue);

  std::map<std::string, AnimationClip, std::less<>> m_animations;
  std::string m_firstAnimation;
  bool m_firstLoops = true;
  Ref<Node> m_skins;
  std::string m_firstSkin = "default";

  std::string m_skin;
  std::vector<TrackQueue> m_tracks;
};

}  // namespace lumora
