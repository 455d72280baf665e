#pragma once

namespace lumora::autoplay {

class Session;

// Logs in, closes what greets the player, and then goes from the lobby into its games in turn,
// `changes` times, back to the lobby each time. The baseline of the measures follows the first;
// memory and objects are sampled after each change from the `growthFrom`th on, once the lobby's
// pictures are painted, and their growth is measured over those samples.
void ChangeGames(Session& session, int changes, int growthFrom = 1);
// Logs in, closes what greets the player, and leaves the lobby alone for that long, from the
// baseline of the measures.
void IdleInLobby(Session& session, double seconds);

}  // namespace lumora::autoplay
