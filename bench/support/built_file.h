// A program or library the build put beside this benchmark (every executable
// and shared library lands in one folder): benchmarks name what they start by
// file name only, so their objects are the same in every checkout.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace qorvi::bench_support {

inline QString builtFile(const QString& name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

}  // namespace qorvi::bench_support
