#pragma once

// setInterval / setTimeout run on virtual time that the player advances after each
// frame (by one frame period), so that a movie's timers behave the same on every
// machine and in every run.

namespace tintara::movie::avm1 {

class Vm;

// Advances the virtual clock of `vm`'s timers by `ms` and calls every timer that
// came due, in the order they were made. Call it from outside any script.
void advanceTimers(Vm& vm, double ms);

// How many timers are waiting (for tests and the player's idle check).
int pendingTimers(Vm& vm);

}  // namespace tintara::movie::avm1
