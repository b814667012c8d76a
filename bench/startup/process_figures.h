// What the start-up bench and its probe read of a process, on one clock.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <ctime>

namespace qorvi::bench_startup {

// CLOCK_MONOTONIC, the same in every process of the machine.
inline double monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A process's proportional set size in KiB ("self" for this one); 0 when unreadable.
inline qint64 pssKb(const QString& pid) {
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (!rollup.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : rollup.readAll().split('\n')) {
    if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').value(0).toLongLong();
  }
  return 0;
}

}  // namespace qorvi::bench_startup
