#include "app/core/utils/logPanel/console_printer.h"

#include "clock/clock.h"

#include <QCoreApplication>
#include <cstdio>

namespace qorvi::core {

ConsolePrinter::ConsolePrinter(Sink sink, clock::Clock* clock)
    : _sink(sink ? std::move(sink) : Sink(&standardError)), _clock(clock) {}

// Nothing queued is lost when the printer goes.
ConsolePrinter::~ConsolePrinter() { flush(); }

ConsolePrinter& ConsolePrinter::instance() {
  // Kept for the life of the process: its timer must not outlive the loop in a
  // static destructor, so the queue is written out when the application quits.
  static ConsolePrinter* printer = [] {
    auto* p = new ConsolePrinter();
    if (auto* app = QCoreApplication::instance()) {
      QObject::connect(app, &QCoreApplication::aboutToQuit, app, [p] { p->flush(); });
    }
    return p;
  }();
  return *printer;
}

void ConsolePrinter::standardError(const QString& line) {
  const QByteArray bytes = line.toUtf8();
  std::fprintf(stderr, "%s\n", bytes.constData());
}

clock::Clock& ConsolePrinter::clock() const { return _clock ? *_clock : clock::defaultClock(); }

void ConsolePrinter::print(const QString& text) {
  const QStringList lines = text.split(u'\n');
  _pending.insert(_pending.end(), lines.begin(), lines.end());
  if (!_resume.active()) drain();
}

void ConsolePrinter::flush() {
  _resume.stop();
  while (!_pending.empty()) {
    QString line = std::move(_pending.front());
    _pending.pop_front();
    _sink(line);
  }
}

void ConsolePrinter::drain() {
  // A quiet pause since the last burst starts a fresh budget.
  if (_burstEndedAt >= 0 && clock().monotonicMs() - _burstEndedAt > kPause.count()) {
    _printed = 0;
    _burstEndedAt = -1;
  }
  while (_printed < kCapacity && !_pending.empty()) {
    QString line = std::move(_pending.front());
    _pending.pop_front();
    _printed += line.size();
    _sink(line);
  }
  if (!_pending.empty()) {
    _printed = 0;
    _resume = clock().singleShot(kPause, [this] { drain(); });
  } else if (_burstEndedAt < 0) {
    _burstEndedAt = clock().monotonicMs();
  }
}

}  // namespace qorvi::core
