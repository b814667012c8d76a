// Helpers every test may use: wait on the event loop for a condition (never a
// bare sleep), pick a free loopback port, and run a coroutine to completion.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <functional>

namespace qorvi::test {

// The moment every test runs at unless it sets its own clock: Tuesday 17 March
// 2026, 14:00 in Hong Kong and Shanghai (both afternoon sessions open; New York
// 02:00, closed), one date in UTC and in every market's zone. The
// test main moves the process clock (and so the clock of every simulator and
// child process the test starts) there, whatever the machine's date;
// QORVI_TEST_NOW (ISO 8601 with its offset) names another moment.
[[nodiscard]] QDateTime defaultTestMoment();
// The process clock's wall time (UTC) the way every process of this test reads
// it: the machine's moved by the test main's shift, whatever clock a test has
// put in place for the code under test.
[[nodiscard]] QDateTime now();
[[nodiscard]] qint64 nowMs();

// Processes events until `done` holds or `timeoutMs` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// A few turns of the event loop: posted events, coalesced rebuilds and the
// callbacks queued after them.
void drainEvents(int turns = 3);

// A program or library the build put beside this test (every executable and
// shared library lands in one folder). Tests name what they start by file
// name only, so their objects are the same in every checkout.
[[nodiscard]] QString builtFile(const QString& name);

// A TCP port on 127.0.0.1 nobody listens on at the moment of asking.
quint16 freeLoopbackPort();

// A fresh temporary directory removed when the object goes.
class TempDir final {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] QString path() const { return _path; }
  [[nodiscard]] QString file(const QString& name) const { return _path + QLatin1Char('/') + name; }

private:
  QString _path;
};

}  // namespace qorvi::test
