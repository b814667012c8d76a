// Coroutine helpers on QCoro: spawn, whenAll, completers, deadlines, delays,
// lifetime guards and fetch generations.
#pragma once

#include "async/completer.h"
#include "async/delay.h"
#include "async/generation.h"
#include "async/lifetime.h"
#include "async/race_timeout.h"
#include "async/spawn.h"
#include "async/blocking_wait.h"
#include "async/when_all.h"
