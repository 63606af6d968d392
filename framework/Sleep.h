#pragma once
// The application's pause: the calling (main) thread sleeps, blocking the screens meanwhile.
// Every pause of the libraries goes through sleep(), so that tests can count the pauses and
// skip the waiting.

#include <functional>

namespace framework {

// Sleeps `milissegundos` (nothing for 0 or less), or calls the test's replacement instead.
void sleep(int milissegundos);

// Test-only: every later sleep() calls `substituto` with its milliseconds instead of sleeping;
// an empty function puts the real pause back. Returns the replacement it replaces.
std::function<void(int)> testing_substituiSleep(std::function<void(int)> substituto);

}  // namespace framework
