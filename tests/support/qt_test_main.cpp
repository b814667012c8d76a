// GoogleTest entry shared by every test: a QApplication on the platform CTest
// chose (offscreen unless the test asked for Xvfb), named after the CTest
// entry so that entries sharing one executable keep their data folders apart.
// CTest gives each entry a private home (QORVI_TEST_HOME, with HOME and the
// XDG folders inside it); it is made afresh here, before anything reads it.
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Empties the entry's home and makes the folders the environment names.
bool freshHome() {
  const QString home = qEnvironmentVariable("QORVI_TEST_HOME");
  if (home.isEmpty()) return true;
  QDir dir(home);
  if (dir.exists() && !dir.removeRecursively()) return false;
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
    const QString path = qEnvironmentVariable(variable);
    if (!path.isEmpty() && !QDir().mkpath(path)) return false;
  }
  return true;
}

// Moves this process's clock, and that of every process it starts, to the
// test moment, unless a parent test process has already done so.
bool pinClock() {
  constexpr char kShift[] = "QORVI_CLOCK_SHIFT_MS";  // clock::kShiftVariable
  if (qEnvironmentVariableIsSet(kShift)) return true;
  QDateTime at = qorvi::test::defaultTestMoment();
  if (const QString named = qEnvironmentVariable("QORVI_TEST_NOW"); !named.isEmpty()) {
    at = QDateTime::fromString(named, Qt::ISODateWithMs);
    if (!at.isValid()) return false;
  }
  const qint64 shift = at.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
  return qputenv(kShift, QByteArray::number(shift == 0 ? 1 : shift));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  if (!pinClock()) {
    std::fprintf(stderr, "QORVI_TEST_NOW is not an ISO 8601 moment: %s\n", qPrintable(qEnvironmentVariable("QORVI_TEST_NOW")));
    return 1;
  }
  if (!freshHome()) {
    std::fprintf(stderr, "cannot make the test's home %s\n", qPrintable(qEnvironmentVariable("QORVI_TEST_HOME")));
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  if (const QString name = qEnvironmentVariable("QORVI_TEST_NAME"); !name.isEmpty()) {
    QApplication::setApplicationName(name);
  }
  return RUN_ALL_TESTS();
}
