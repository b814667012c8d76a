// Suspends a coroutine for a while on an injectable clock (tests use FakeClock).
#pragma once

#include "async/completer.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>

namespace qorvi::async {

QCoro::Task<void> delay(std::chrono::milliseconds duration, clock::Clock& clock = clock::defaultClock());

}  // namespace qorvi::async
