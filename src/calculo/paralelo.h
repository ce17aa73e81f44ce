#pragma once

#include <functional>

// The cores this process may run on: its affinity mask (taskset, a
// container's cpuset, os.sched_setaffinity), not the machine's count.
int nucleos();

// Runs tarea(0), ..., tarea(n - 1), each once, on up to `hilos` threads (0:
// one per core; 1: in this thread), and returns when every one is done. The
// tasks must be independent: each writes only what is its own, so that the
// results are the same whatever the number of threads. An exception thrown
// by a task (out of memory) is thrown again here, once all have stopped.
void enParalelo(int n, int hilos, const std::function<void(int)>& tarea);

// The threads a run of `trabajo` units (integration points) takes when it
// may take `hilos` (0: one per core): one for a small run, whose time would
// go into starting threads.
int hilosPara(double trabajo, int hilos);
