// A lost fight: the character is healed, the wave is thrown away; a lost boss fight ends the challenge.
#pragma once

namespace mochuan {

class Game;

/// The character was killed by monster i: log line, full heal, all three monsters at 0 HP (their
/// captions and pictures stay until the next wave). Nothing is lost.
void HandleDefeat(Game& game, int i);

/// Ends a lost boss challenge right after `HandleDefeat`: log line, full heal, boss timer off, slots
/// emptied, boss cooldown cleared (the ticket is not returned), then normal idling starts again.
void HandleBossFailure(Game& game);

/// The end of a boss challenge, won or lost: full heal, the boss timer off, the monster slots emptied.
void EndBossChallenge(Game& game);

}  // namespace mochuan
