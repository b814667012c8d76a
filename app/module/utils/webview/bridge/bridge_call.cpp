#include "app/module/utils/webview/bridge/bridge_call.h"

#include "app/config/statistic/event_description.h"
#include "clock/clock.h"

#include <QRandomGenerator>
#include <array>
#include <mutex>

namespace qorvi::webview {

namespace {

// 100-ns intervals between the UUID epoch (1582-10-15) and the Unix epoch.
constexpr quint64 kGregorianOffset = 0x01B21DD213814000ULL;

struct V1State {
  std::mutex lock;
  quint64 last = 0;
  quint16 clockSeq = 0;
  std::array<quint8, 6> node{};
  bool ready = false;
};

V1State& v1State() {
  static V1State state;
  return state;
}

}  // namespace

QString newBridgeCallId() {
  V1State& s = v1State();
  const std::lock_guard guard(s.lock);
  if (!s.ready) {
    QRandomGenerator* random = QRandomGenerator::system();
    for (quint8& b : s.node) b = static_cast<quint8>(random->bounded(256));
    s.node[0] |= 0x01;  // multicast: marks a node that is no hardware address
    s.clockSeq = static_cast<quint16>(random->bounded(0x4000));
    s.ready = true;
  }
  quint64 ticks = static_cast<quint64>(clock::defaultClock().msSinceEpoch()) * 10000ULL + kGregorianOffset;
  // Ids of one millisecond (or a clock set back) stay distinct and ordered.
  if (ticks <= s.last) ticks = s.last + 1;
  s.last = ticks;
  const quint32 timeLow = static_cast<quint32>(ticks & 0xFFFFFFFFULL);
  const quint16 timeMid = static_cast<quint16>((ticks >> 32) & 0xFFFF);
  const quint16 timeHi = static_cast<quint16>(((ticks >> 48) & 0x0FFF) | 0x1000);
  const quint16 seq = static_cast<quint16>((s.clockSeq & 0x3FFF) | 0x8000);
  QString node;
  for (quint8 b : s.node) node += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
  return QStringLiteral("%1-%2-%3-%4-%5")
      .arg(timeLow, 8, 16, QLatin1Char('0'))
      .arg(timeMid, 4, 16, QLatin1Char('0'))
      .arg(timeHi, 4, 16, QLatin1Char('0'))
      .arg(seq, 4, 16, QLatin1Char('0'))
      .arg(node);
}

BridgeOutcome bridgeOutcomeOf(const Json& reply) {
  BridgeOutcome out{QStringLiteral("1"), QStringLiteral("--")};
  if (!reply.is_object()) return out;
  const auto text = [](const Json& map, const char* key) -> std::optional<QString> {
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) return std::nullopt;
    return config::statistic::desc::plainText(*it);
  };
  if (auto status = text(reply, "status")) out.status = *status;
  if (auto message = text(reply, "message")) out.message = *message;
  return out;
}

}  // namespace qorvi::webview
