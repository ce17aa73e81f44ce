#pragma once

#include <functional>

// Runs `calculo` without the GIL. One of more than a couple of milliseconds
// (`puntos`: the integration points it takes in all) runs in a thread of
// its own while this one looks for Ctrl-C every 50 ms: then the
// computation is told to stop, is waited for (a block of loads, some
// milliseconds) and KeyboardInterrupt is raised, no thread left running.
// A short one runs here: a thread would cost more than it.
void sinGilInterrumpible(const std::function<void()>& calculo, double puntos);
