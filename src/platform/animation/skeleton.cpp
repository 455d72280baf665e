/*
 * Plays named clips on numbered tracks and poses the nodes below through a rig. Each track is a
 * queue whose front plays while the rest wait. Advance first moves the tracks on, raising events,
 * and then overlays the front clips in track order, so that a higher track wins where two set the
 * same channel. Listeners may change the tracks during any event, so a playback taken off its
 * track is marked as ended, and that mark is tested before more is raised for it or its track is
 * touched.
 */
#include "platform/animation/skeleton.h"

#include <algorithm>

#include "platform/animation/rig.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr int kTrackCount = 64;

// Depth first: a child and all below it come before the next sibling. The node itself is not
// tested.
Ref<Node> FindBelow(const Node& node, std::string_view name) {
  for (Node* child : node.Children()) {
    if (child->Name() == name) return child;
    if (Ref<Node> found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

// A new group takes over the place in the drawing order that the bones have.
SortingGroup& SortingGroupOf(Node& node) {
  if (const Ref<SortingGroup> group = node.Get<SortingGroup>()) return *group;
  auto& group = node.Add<SortingGroup>();
  // Inactive renderers count too. Without one, the group keeps its defaults.
  if (const Ref<Renderer> first = node.GetInChildren<Renderer>(Inactive::Include)) {
    group.sortingLayer = first->sortingLayer;
    group.sortingOrder = first->sortingOrder;
  }
  return group;
}

}  // namespace

LUMORA_COMPONENT(Skeleton);

Skeleton::Skeleton() : Animated(static_cast<Component&>(*this)) {}

// Callers may hold a playback longer than the skeleton lives. No onEnd is raised here.
Skeleton::~Skeleton() {
  for (const TrackQueue& queue : m_tracks) {
    for (const auto& playback : queue) playback->m_ended = true;
  }
}

void Skeleton::Bind(Binder& b) {
  Tint::Bind(b);
  b.Field("animations", m_animations);
  b.Field("play", m_firstAnimation);
  b.Field("loop", m_firstLoops);
  b.Field("skins", m_skins);
  b.Field("skin", m_firstSkin);
  b.Field("timeScale", timeScale);
}

std::shared_ptr<Playback> Skeleton::Play(std::string_view name, bool loop, int track) {
  // Comes first, as it checks the track and makes room for it in `m_tracks`.
  const auto playback = NewPlayback(name, loop, track);
  // The new queue is in place before onEnd is raised, so a listener already finds it as the
  // current one. If the listener plays something else on the track, this playback has ended and
  // its start is not announced.
  EndAll(std::exchange(m_tracks[track], {playback}));
  if (!playback->m_ended) onStart.Raise(*playback);
  return playback;
}

std::shared_ptr<Playback> Skeleton::Loop(std::string_view name, int track) {
  return Play(name, true, track);
}

std::shared_ptr<Playback> Skeleton::Queue(std::string_view name, bool loop, float delay,
                                          int track) {
  // On an empty track the delay is ignored.
  if (!Current(track)) return Play(name, loop, track);
  const auto playback = NewPlayback(name, loop, track);
  const Playback& last = *m_tracks[track].back();
  // The start is counted in the time of the playback before it. A positive delay is that time
  // itself; otherwise it shifts the end of the lap under way. Behind a loop of 2 seconds that
  // stands at 5, two laps are done, so a delay of 0 gives 6 and one of -0.5 gives 5.5.
  const int lapsDone = last.loop ? last.m_clip.GetKeyframes().CompletionsAt(last.time, true) : 0;
  playback->m_startsAt =
      delay > 0 ? delay : last.Length() * static_cast<float>(lapsDone + 1) + delay;
  m_tracks[track].push_back(playback);
  return playback;
}

std::shared_ptr<Playback> Skeleton::QueueLoop(std::string_view name, float delay, int track) {
  return Queue(name, true, delay, track);
}

std::shared_ptr<Playback> Skeleton::Current(int track) const {
  if (track < 0 || track >= std::ssize(m_tracks) || m_tracks[track].empty()) return nullptr;
  return m_tracks[track].front();
}

void Skeleton::ClearTrack(int track) {
  if (Current(track)) EndAll(std::exchange(m_tracks[track], {}));
}

void Skeleton::ClearTracks() {
  for (int track = 0; track < std::ssize(m_tracks); ++track) ClearTrack(track);
}

void Skeleton::SetToSetupPose() {
  // Applying with nothing overlaid takes the last pose off the nodes. Tracks are left alone, so
  // the next advance poses them again.
  GetRig().Apply();
  Wake();
}

void Skeleton::Reset() {
  // Cleared first, so that ending the tracks below reaches no listener of the skeleton.
  for (EventBase* event :
       std::initializer_list<EventBase*>{&onStart, &onComplete, &onEnd, &onEvent}) {
    event->Clear();
  }
  ClearTracks();
  SetToSetupPose();
  color = kWhite;
  timeScale = 1;
  SetSkin(m_firstSkin);
  if (!m_firstAnimation.empty()) Play(m_firstAnimation, m_firstLoops);
}

void Skeleton::AdvanceBy(float seconds) {
  if (Advance(seconds)) Wake();
}

bool Skeleton::HasAnimation(std::string_view name) const { return m_animations.contains(name); }

float Skeleton::LengthOf(std::string_view name) const { return ClipNamed(name).Length(); }

void Skeleton::SetSkin(std::string_view name) {
  m_skin = name;
  if (!m_skins) return;
  // Activating a skin may run code that changes the children, hence the copy. A name that fits no
  // child hides them all.
  for (Node* skin : std::vector(m_skins->Children())) skin->SetActive(skin->Name() == m_skin);
}

Ref<Node> Skeleton::FindBone(std::string_view name) const { return FindBelow(GetNode(), name); }

int Skeleton::SortingOrder() const {
  if (const Ref<SortingGroup> group = GetNode().Get<SortingGroup>()) return group->sortingOrder;
  const Ref<Renderer> first = GetNode().GetInChildren<Renderer>(Inactive::Include);
  return first ? first->sortingOrder : 0;
}

void Skeleton::SetSortingOrder(int order) { SortingGroupOf(GetNode()).sortingOrder = order; }

void Skeleton::SetSortingLayer(SortingLayer layer) {
  SortingGroupOf(GetNode()).sortingLayer = layer;
}

// Code may have chosen a skin or an animation while the node was still inactive.
void Skeleton::OnCreate() {
  if (m_skin.empty()) SetSkin(m_firstSkin);
  // `m_tracks` does not shrink, so a track that was played and cleared also counts as a choice.
  if (m_tracks.empty() && !m_firstAnimation.empty()) Play(m_firstAnimation, m_firstLoops);
}

void Skeleton::OnActivate() {
  if (!m_tracks.empty()) Wake();
}

bool Skeleton::Advance(float gameSeconds) {
  for (int track = 0; track < std::ssize(m_tracks); ++track) {
    AdvanceTrack(track, gameSeconds * timeScale);
  }
  // The rig is not applied here, so the last pose stays on the nodes until SetToSetupPose.
  if (std::ranges::all_of(m_tracks, &TrackQueue::empty)) return false;

  bool moves = false;
  for (const TrackQueue& queue : m_tracks) {
    if (queue.empty()) continue;
    const Playback& playing = *queue.front();
    const Keyframes& clip = playing.m_clip.GetKeyframes();
    GetRig().Overlay(playing.m_clip, clip.TimeAt(playing.time, playing.loop));
    // A single clip that has run out, or a loop without length that has completed, no longer
    // changes anything.
    moves |= queue.size() > 1 || !playing.m_complete || (playing.loop && clip.length > 0);
  }
  GetRig().Apply();
  onPosed.Raise();
  return moves;
}

// An unknown name gives the blank clip instead of failing, so Play and Queue still return a
// playback.
AnimationClip Skeleton::ClipNamed(std::string_view name) const {
  const auto found = m_animations.find(name);
  return found != m_animations.end() ? found->second : AnimationClip::Blank();
}

std::shared_ptr<Playback> Skeleton::NewPlayback(std::string_view name, bool loop, int track) {
  if (track < 0 || track >= kTrackCount) {
    throw Fault(GetNode().Path() + " has no track " + std::to_string(track));
  }
  if (track >= std::ssize(m_tracks)) m_tracks.resize(track + 1);
  Wake();

  const auto playback = std::make_shared<Playback>();
  playback->m_name = name;
  playback->m_clip = ClipNamed(name);
  playback->m_track = track;
  playback->loop = loop;
  return playback;
}

void Skeleton::AdvanceTrack(int track, float seconds) {
  // Held by a pointer of its own, as a listener may drop it from the queue while it advances.
  const std::shared_ptr<Playback> playing = Current(track);
  if (!playing) return;
  AdvancePlayback(*playing, seconds * playing->timeScale);
  if (playing->m_ended) return;

  // Looked up only after the events, as a listener that plays on a new track may resize
  // `m_tracks`.
  TrackQueue& queue = m_tracks[track];
  if (queue.size() < 2 || !HasReached(playing->time, queue[1]->m_startsAt)) return;
  // The next playback starts from its own time, without what this step ran past the mark: with a
  // start at 2 and a time of 2.02, the 0.02 is dropped.
  queue.erase(queue.begin());
  const std::shared_ptr<Playback> next = queue.front();
  EndAll({playing});
  if (!next->m_ended) onStart.Raise(*next);
}

// A listener may replace the playback, which then raises no more.
void Skeleton::AdvancePlayback(Playback& playback, float seconds) {
  const Keyframes& clip = playback.m_clip.GetKeyframes();
  // Only the first step includes its own beginning, so that an event at 0 is raised; later that
  // moment belongs to the step before. Negative seconds stop at 0.
  const Keyframes::Span span{.from = playback.time,
                             .to = std::max(playback.time + seconds, 0.0f),
                             .includesFrom = !std::exchange(playback.m_advanced, true)};
  playback.time = span.to;

  if (!clip.events.empty()) {
    clip.ForEachEvent(span, playback.loop, [&](const Keyframes::Event& event) {
      if (!playback.m_ended) playback.onEvent.Raise(event.name);
      if (!playback.m_ended) onEvent.Raise(event.name);
    });
  }

  // Until the first completion the count starts from 0, so a clip without length, or one whose
  // time was set past its end, still completes once. Later, a loop of 2 seconds going from 3.9 to
  // 4.1 rises from 1 to 2. Several laps in one step raise one completion.
  const int before = playback.m_complete ? clip.CompletionsAt(span.from, playback.loop) : 0;
  if (playback.m_ended || clip.CompletionsAt(span.to, playback.loop) <= before) return;
  playback.m_complete = true;
  playback.onComplete.Raise();
  onComplete.Raise(playback);
}

// All are marked before the event, so a listener sees none of them as still playing. Only the
// front one had its turn, so it alone raises onEnd.
void Skeleton::EndAll(const TrackQueue& queue) {
  for (const auto& playback : queue) playback->m_ended = true;
  if (!queue.empty()) onEnd.Raise(*queue.front());
}

}  // namespace lumora
