#include "launcher/wake_census.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <vector>

namespace qorvi::launcher {

namespace {

constexpr qint64 kTableEveryMs = 1000;

struct Census {
  // Every thread's events are counted (network and pool threads wake the
  // process too); the counts and keys are shared, so one at a time.
  std::mutex lock;
  QString path;
  QHash<QString, qint64> counts;
  QElapsedTimer since;
  QElapsedTimer uptime;
  // Keys of receivers seen, so that a busy receiver costs one lookup, not a
  // string built per event.
  QHash<QPair<const QMetaObject*, int>, QString> plainKeys;
};

Census& census() {
  static Census c;
  return c;
}

QString eventName(QEvent::Type type) {
  const char* name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
  return name ? QString::fromLatin1(name) : QString::number(int(type));
}

QString objectLabel(const QObject* o) {
  QString label = QString::fromLatin1(o->metaObject()->className());
  if (!o->objectName().isEmpty()) label += u'(' + o->objectName() + u')';
  return label;
}

void writeTable() {
  Census& c = census();
  const std::lock_guard<std::mutex> hold(c.lock);
  const double seconds = std::max<qint64>(c.since.restart(), 1) / 1000.0;
  std::vector<std::pair<qint64, QString>> rows;
  rows.reserve(c.counts.size());
  qint64 total = 0;
  for (auto it = c.counts.cbegin(); it != c.counts.cend(); ++it) {
    rows.emplace_back(it.value(), it.key());
    total += it.value();
  }
  c.counts.clear();
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QFile file(c.path);
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  // Counts, not rates: a reader adds the tables of the stretch it watched.
  QByteArray out = "--- " + QByteArray::number(c.uptime.elapsed()) + " ms " + QByteArray::number(total) + " events in " +
                   QByteArray::number(seconds, 'f', 3) + " s\n";
  for (const auto& [n, key] : rows) {
    out += QByteArray::number(n) + ' ' + key.toUtf8() + '\n';
  }
  file.write(out);
}

}  // namespace

void WakeCensus::startFromEnvironment() {
  const QString path = qEnvironmentVariable("QORVI_WAKE_CENSUS");
  if (path.isEmpty() || _on) return;
  Census& c = census();
  c.path = path;
  c.since.start();
  c.uptime.start();
  _on = true;
  // The table's own timer is left out of the count (see count).
  auto* table = new QTimer(QCoreApplication::instance());
  table->setObjectName(QStringLiteral("wakeCensusTable"));
  QObject::connect(table, &QTimer::timeout, [] { writeTable(); });
  table->start(kTableEveryMs);
}

QString WakeCensus::keyOf(const QObject* receiver, const QEvent* event) {
  QString key = eventName(event->type()) + u' ' + objectLabel(receiver);
  if (const auto* timer = qobject_cast<const QTimer*>(receiver)) {
    key += QStringLiteral(" every %1 ms").arg(timer->interval());
    key += receiver->parent() ? QStringLiteral(" of ") + objectLabel(receiver->parent()) : QStringLiteral(" without owner");
  } else if (const auto* reply = qobject_cast<const QNetworkReply*>(receiver)) {
    // The path only: queries may carry tokens.
    key += u' ' + reply->url().host() + reply->url().path();
  } else if (event->type() == QEvent::Timer && receiver->parent()) {
    key += QStringLiteral(" in ") + objectLabel(receiver->parent());
  }
  return key;
}

void WakeCensus::count(const QObject* receiver, const QEvent* event) {
  if (receiver == nullptr || event == nullptr) return;
  if (receiver->objectName() == u"wakeCensusTable") return;
  Census& c = census();
  const std::lock_guard<std::mutex> hold(c.lock);
  // Timers and named objects get their full key; the rest are keyed by class.
  const bool plain = receiver->objectName().isEmpty() && qobject_cast<const QTimer*>(receiver) == nullptr &&
                     qobject_cast<const QNetworkReply*>(receiver) == nullptr && event->type() != QEvent::Timer;
  if (plain) {
    const auto pk = qMakePair(receiver->metaObject(), int(event->type()));
    auto it = c.plainKeys.find(pk);
    if (it == c.plainKeys.end()) it = c.plainKeys.insert(pk, keyOf(receiver, event));
    ++c.counts[it.value()];
  } else {
    ++c.counts[keyOf(receiver, event)];
  }
}

}  // namespace qorvi::launcher
