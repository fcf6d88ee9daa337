#pragma once

// The cloud took an upload of this device's save: it holds this device's line of the game from then on, with nothing
// of another device's saved in between.
struct CloudTookSaveGameEvent {};
