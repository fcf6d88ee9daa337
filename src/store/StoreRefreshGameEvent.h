#pragma once

// Asks the store to build its sections anew.
struct StoreRefreshGameEvent {};
