// Helpers of the benchmarks that run a live feed through an event loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <sys/resource.h>

namespace qorvi::bench {

// CPU seconds (user + system) the calling thread has used.
inline double threadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the loop until `done`, checking every 10 ms (no busy polling: the main
// thread's CPU share is measured). False when `timeoutMs` passed first.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  if (done()) return true;
  QElapsedTimer timer;
  timer.start();
  QEventLoop loop;
  QTimer poll;
  bool ok = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    ok = done();
    if (ok || timer.elapsed() >= timeoutMs) loop.quit();
  });
  poll.start(10);
  loop.exec();
  return ok;
}

// Runs the loop flat out until `done` (for latencies: a frame, an answer);
// false when `timeoutMs` passed first.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

// A positive integer from the environment, else `fallback`.
inline int envInt(const char* name, int fallback) {
  const int value = qEnvironmentVariableIntValue(name);
  return value > 0 ? value : fallback;
}

}  // namespace qorvi::bench
