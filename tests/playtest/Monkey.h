#pragma once

class Playtest;

// Does that many random things to the game, but never confirms a quit or a reset.
void RunMonkey(Playtest& game, int actions);
