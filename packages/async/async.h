// Coroutine helpers on QCoro: spawn, whenAll, completers, deadlines, delays,
// lifetime guards and fetch generations.
//
// House rule: never write a capturing lambda (or another temporary that owns
// something) inside a co_await expression. GCC 12 destroys such temporaries
// twice. Make the task or awaiter a named local first, then co_await it:
//   auto task = run([self] { ... });
//   co_await std::move(task);
#pragma once

#include "async/completer.h"
#include "async/delay.h"
#include "async/generation.h"
#include "async/lifetime.h"
#include "async/race_timeout.h"
#include "async/spawn.h"
#include "async/blocking_wait.h"
#include "async/when_all.h"
