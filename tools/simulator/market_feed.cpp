#include "simulator/market_feed.h"

#include "simulator/capital_flow_book.h"
#include "simulator/chart_series.h"
#include "simulator/intraday_feed.h"
#include "simulator/order_book_state.h"
#include "simulator/premium_book.h"

#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "clock/clock.h"
#include "simulator/market_book.h"
#include "simulator/market_book_routes.h"
#include "simulator/us_rank_book.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qorvi::sim {

namespace pb = google::protobuf;
namespace pbcommon = quote::pb::common;
namespace pbhk = quote::pb::hk;
namespace pbhs = quote::pb::hs;
namespace pbus = quote::pb::us;
using frames::Field;
using frames::Fields;
using frames::Value;

namespace {

constexpr int kCodes[kFeedKindCount] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36};
constexpr const char* kNames[kFeedKindCount] = {
    "snapshot",        "trade",      "order",       "timeSharing",    "kline",           "broker",
    "tradingStatus",   "capitalFlow", "extendSnapshot", "indexQuote", "vcm",             "industryRanking",
    "stockRanking",    "tradeStatistics", "stockStatus", "brokerStatistics", "warrantQuote", "marketPremium"};
// A ranking never needs more rows than this, whatever a request asks.
constexpr int kMaxRows = 200;
// Refusals kept for inspection; a long demo run forgets the oldest.
constexpr int kMaxRefusals = 1000;

QByteArray wireVarint(quint64 v) {
  QByteArray out;
  while (v >= 0x80) {
    out.append(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.append(static_cast<char>(v));
  return out;
}

quint64 symbolHash(const QString& text) {
  quint64 h = 0xcbf29ce484222325ULL;
  for (char c : text.toUpper().toUtf8()) {
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  return h;
}

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }
double round2(double v) { return std::round(v * 100.0) / 100.0; }

bool isInteger(const Json& j) { return j.is_number_integer() || j.is_number_unsigned(); }

// One message layout: its builder and its fields.
struct Layout {
  QByteArray (*build)(const Fields&) = nullptr;
  const pb::Descriptor* descriptor = nullptr;
};

#define QORVI_LAYOUT(ns, fn, Type) Layout{&frames::ns::fn, pb##ns::Type::descriptor()}

Layout layoutOf(Market socket, FeedKind kind) {
  const bool hk = socket == Market::hk;
  const bool us = socket == Market::us;
  switch (kind) {
    case FeedKind::snapshot:
      return hk ? QORVI_LAYOUT(hk, snap, Snap) : us ? QORVI_LAYOUT(us, snap, Snap) : QORVI_LAYOUT(hs, snap, Snap);
    case FeedKind::extendSnapshot:
      return hk ? QORVI_LAYOUT(hk, extendSnap, ExtendSnap)
                : us ? QORVI_LAYOUT(us, extendSnap, ExtendSnap) : QORVI_LAYOUT(hs, extendSnap, ExtendSnap);
    case FeedKind::indexQuote:
      return hk ? QORVI_LAYOUT(hk, indexQuote, IndexQuote)
                : us ? QORVI_LAYOUT(us, indexQuote, IndexQuote) : QORVI_LAYOUT(hs, indexQuote, IndexQuote);
    case FeedKind::trade:
      return hk ? QORVI_LAYOUT(hk, trade, Trade) : us ? QORVI_LAYOUT(us, trade, Trade) : QORVI_LAYOUT(hs, trade, Trade);
    case FeedKind::order:
      return hk ? QORVI_LAYOUT(hk, orderStr, OrderStr)
                : us ? QORVI_LAYOUT(us, orderStr, OrderStr) : QORVI_LAYOUT(hs, orderStr, OrderStr);
    case FeedKind::timeSharing:
      return hk ? QORVI_LAYOUT(hk, trend, Trend) : us ? QORVI_LAYOUT(us, trend, Trend) : QORVI_LAYOUT(hs, trend, Trend);
    case FeedKind::kline:
      return hk ? QORVI_LAYOUT(hk, kline, Kline) : us ? QORVI_LAYOUT(us, kline, Kline) : QORVI_LAYOUT(hs, kline, Kline);
    case FeedKind::stockStatus:
      return hk ? QORVI_LAYOUT(hk, stockStatus, StockStatus)
                : us ? QORVI_LAYOUT(us, stockStatus, StockStatus) : QORVI_LAYOUT(hs, stockStatus, StockStatus);
    case FeedKind::industryRanking:
      return us ? QORVI_LAYOUT(us, industryRankList, IndustryRankList) : QORVI_LAYOUT(hk, industryRankList, IndustryRankList);
    case FeedKind::stockRanking:
      return us ? QORVI_LAYOUT(us, rankingList, RankingList) : QORVI_LAYOUT(hk, rankingList, RankingList);
    // The same layout on every socket.
    case FeedKind::broker: return QORVI_LAYOUT(hk, orderBrokerStr, OrderBrokerStr);
    case FeedKind::tradingStatus: return QORVI_LAYOUT(hk, tradingSessionStatusList, TradingSessionStatusList);
    case FeedKind::brokerStatistics: return QORVI_LAYOUT(hk, brokerRankingList, BrokerRankingList);
    case FeedKind::warrantQuote: return QORVI_LAYOUT(hk, warrantQuote, WarrantQuote);
    case FeedKind::marketPremium: return QORVI_LAYOUT(hk, marketPremium, MarketPremium);
    case FeedKind::capitalFlow: return QORVI_LAYOUT(common, capitalFlow, CapitalFlow);
    case FeedKind::tradeStatistics: return QORVI_LAYOUT(common, tradeStatisticsList, TradeStatisticsList);
    case FeedKind::vcm: break;
  }
  return {};
}

#undef QORVI_LAYOUT

bool hasField(const Fields& fields, std::string_view name) {
  return std::any_of(fields.begin(), fields.end(), [&](const Field& f) { return f.name == name; });
}

void addMissing(Fields& fields, const std::string& name, Value value) {
  if (!hasField(fields, name)) {
    fields.push_back({name, std::move(value)});
  }
}

const pb::FieldDescriptor* fieldNamed(const pb::Descriptor* d, const char* name) {
  return d ? d->FindFieldByName(name) : nullptr;
}

// New York session of a US frame: pre-market before 9:30, regular until
// 16:00, after hours from then on.
int usSession(const QDateTime& newYork) {
  const int minutes = newYork.time().hour() * 60 + newYork.time().minute();
  return minutes < 9 * 60 + 30 ? -1 : minutes < 16 * 60 ? 1 : -2;
}

QString marketText(Market socket) {
  return socket == Market::hk ? QStringLiteral("HK") : socket == Market::us ? QStringLiteral("US") : QStringLiteral("SH");
}

}  // namespace

// ---------------------------------------------------------------------------

int subscribeCode(FeedKind kind) { return kCodes[static_cast<int>(kind)]; }

std::optional<std::pair<FeedKind, bool>> feedCommand(int code) {
  for (int i = 0; i < kFeedKindCount; ++i) {
    if (code == kCodes[i] || code == kCodes[i] + 1) {
      return std::pair{static_cast<FeedKind>(i), code == kCodes[i]};
    }
  }
  return std::nullopt;
}

bool isMarketWide(FeedKind kind) {
  return kind == FeedKind::tradingStatus || kind == FeedKind::industryRanking || kind == FeedKind::stockRanking;
}

QString feedKindName(FeedKind kind) { return QString::fromLatin1(kNames[static_cast<int>(kind)]); }

std::optional<FeedKind> feedKindFromName(QStringView name) {
  for (int i = 0; i < kFeedKindCount; ++i) {
    if (name == QLatin1String(kNames[i])) {
      return static_cast<FeedKind>(i);
    }
  }
  return std::nullopt;
}

std::optional<Market> socketMarketOf(QStringView symbol) {
  const qsizetype dot = symbol.lastIndexOf(u'.');
  if (dot < 0) {
    return std::nullopt;
  }
  const QStringView suffix = symbol.mid(dot + 1);
  if (suffix.compare(u"hk", Qt::CaseInsensitive) == 0) return Market::hk;
  if (suffix.compare(u"us", Qt::CaseInsensitive) == 0) return Market::us;
  if (suffix.compare(u"sh", Qt::CaseInsensitive) == 0 || suffix.compare(u"sz", Qt::CaseInsensitive) == 0) {
    return Market::hs;
  }
  return std::nullopt;
}

QString quoteTokenDigest(const QString& text, qint64 ms, const QString& password) {
  const QString signedText = text + u'&' + QLatin1String(kQuoteAppId) + u'&' + QString::number(ms) + u'&' + password;
  return QString::fromLatin1(QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString quoteToken(const QString& text, qint64 ms, const QString& password) {
  return QLatin1String(kQuoteAppId) + u'&' + quoteTokenDigest(text, ms, password) + u'&' + QString::number(ms);
}

bool FeedSubscription::sameEntry(const FeedSubscription& other) const {
  return kind == other.kind && symbol.compare(other.symbol, Qt::CaseInsensitive) == 0 && params == other.params;
}

QString FeedSubscription::text() const {
  QString out = QString::number(command()) + u' ' + (symbol.isEmpty() ? QStringLiteral("*") : symbol);
  for (auto it = params.begin(); it != params.end(); ++it) {
    out += u' ' + QString::fromStdString(it.key()) + u'=' + QString::fromStdString(it.value().dump());
  }
  if (timeMode >= 0) {
    out += QStringLiteral(" timeMode=") + QString::number(timeMode);
  }
  return out;
}

// ---------------------------------------------------------------------------

namespace feed_frames {

QByteArray quoteReset() { return protocolOnlyFrame("1019"); }

QByteArray vcm(const QString& symbol) {
  const QByteArray text = symbol.toUtf8();
  return protocolOnlyFrame("1012") + '\x12' + wireVarint(static_cast<quint64>(text.size())) + text;
}

QByteArray truncated(const QByteArray& frame) { return frame.isEmpty() ? frame : frame.chopped(1); }

QByteArray withExtraField(const QByteArray& frame, QByteArrayView text) {
  // Field 50, length-delimited.
  return frame + wireVarint((50u << 3) | 2u) + wireVarint(static_cast<quint64>(text.size())) + text.toByteArray();
}

QByteArray stamped(const QByteArray& frame, quint64 ns) {
  QByteArray out = frame + wireVarint((999u << 3) | 1u);  // fixed64
  for (int i = 0; i < 8; ++i) {
    out.append(static_cast<char>((ns >> (8 * i)) & 0xff));
  }
  return out;
}

std::optional<quint64> stampOf(QByteArrayView frame) {
  pb::io::CodedInputStream in(reinterpret_cast<const quint8*>(frame.data()), static_cast<int>(frame.size()));
  std::optional<quint64> stamp;
  while (const quint32 tag = in.ReadTag()) {
    if (tag == ((999u << 3) | 1u)) {
      std::uint64_t v = 0;
      if (!in.ReadLittleEndian64(&v)) return std::nullopt;
      stamp = v;
    } else if (!pb::internal::WireFormatLite::SkipField(&in, tag)) {
      return std::nullopt;
    }
  }
  return in.ConsumedEntireMessage() ? stamp : std::nullopt;
}

quint64 monotonicNs() {
  return static_cast<quint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
}

}  // namespace feed_frames

// ---------------------------------------------------------------------------

// The running state of one symbol's made-up quotes.
struct MarketFeed::Live {
  QString name;
  QString nameEn;
  QString currency;
  double tick = 0.01;
  double preClose = 10;
  double open = 10;
  double high = 10;
  double low = 10;
  double last = 10;
  quint64 volume = 0;
  double amount = 0;
  quint32 tickerId = 0;
  quint64 step = 0;
  quint64 hash = 0;
  int plateSwing = 0;  // pushes since the plate's subscribe picture
  bool index = false;
  bool known = false;
};

MarketFeed::MarketFeed(Simulator& sim, QObject* parent) : QObject(parent), _sim(sim) {
  for (int i = 0; i < kMarketCount; ++i) {
    _sim.setSocketResponder(static_cast<Market>(i), [this](const SocketRequest& r) { return respond(r); });
  }
  _disconnected = connect(&_sim, &Simulator::socketDisconnected, this,
                          [this](Market market, int connection) { forget(market, connection); });
  auto* statusCheck = new QTimer(this);
  statusCheck->setInterval(1000);
  connect(statusCheck, &QTimer::timeout, this, [this] { (void)pushStatusChanges(); });
  statusCheck->start();
}

int MarketFeed::pushStatusChanges() {
  int sent = 0;
  const QDateTime now = clock().nowUtc();
  QSet<QString> seen;
  for (int i = 0; i < kMarketCount; ++i) {
    const auto market = static_cast<Market>(i);
    for (const FeedSubscription& sub : subscriptions(market)) {
      const QString key = sub.symbol.toUpper();
      if (sub.kind != FeedKind::stockStatus || seen.contains(key)) continue;
      seen.insert(key);
      const Security* s = _sim.universe().lookup(sub.symbol);
      if (!s) continue;
      const int status = _sim.universe().marketStatus(s->exchange, now);
      // The subscription's own answer told the state it began with.
      const auto told = _statusTold.find(key);
      if (told == _statusTold.end()) {
        _statusTold.insert(key, status);
        continue;
      }
      if (*told == status) continue;
      *told = status;
      sent += pushGenerated(market, FeedKind::stockStatus, sub.symbol, true);
    }
  }
  return sent;
}

MarketFeed::~MarketFeed() {
  disconnect(_disconnected);
  for (int i = 0; i < kMarketCount; ++i) {
    _sim.setSocketResponder(static_cast<Market>(i), {});
  }
}

void MarketFeed::setClock(clock::Clock* clock) { _clock = clock; }

clock::Clock& MarketFeed::clock() const { return _clock ? *_clock : clock::defaultClock(); }

void MarketFeed::forget(Market market, int connection) {
  if (_subscriptions[static_cast<int>(market)].remove(connection) > 0) {
    Q_EMIT subscriptionsChanged(market, connection);
  }
}

QList<FeedSubscription> MarketFeed::subscriptions(Market market) const {
  QList<FeedSubscription> out;
  for (const Entries& entries : _subscriptions[static_cast<int>(market)]) {
    out += entries;
  }
  return out;
}

QList<FeedSubscription> MarketFeed::subscriptions(Market market, int connection) const {
  return _subscriptions[static_cast<int>(market)].value(connection);
}

QStringList MarketFeed::subscriptionTexts(Market market) const {
  QStringList out;
  for (const FeedSubscription& s : subscriptions(market)) {
    out << s.text();
  }
  out.sort();
  out.removeDuplicates();
  return out;
}

int MarketFeed::holders(Market market, FeedKind kind, const QString& symbol) const {
  int count = 0;
  for (const Entries& entries : _subscriptions[static_cast<int>(market)]) {
    count += std::any_of(entries.begin(), entries.end(), [&](const FeedSubscription& sub) {
      return sub.kind == kind && (isMarketWide(kind) || sub.symbol.compare(symbol, Qt::CaseInsensitive) == 0);
    });
  }
  return count;
}

// ---------------------------------------------------------------------------
// Checks

std::optional<MarketFeed::Refusal> MarketFeed::check(const SocketRequest& request, QList<FeedSubscription>* entries,
                                                     bool* subscribe) const {
  const auto refuse = [&](const char* code, const QString& reason) {
    return Refusal{request.market, request.connection, QString::fromLatin1(code), reason};
  };
  if (!request.json || !request.json->is_object()) {
    return refuse("400", QStringLiteral("not a JSON object"));
  }
  const Json& j = *request.json;
  const auto version = j.find("version");
  if (version == j.end() || !version->is_string() || version->get<std::string>() != "1.0.0") {
    return refuse("400", QStringLiteral("unsupported version"));
  }
  const auto command = j.find("command");
  if (command == j.end() || !isInteger(*command)) {
    return refuse("400", QStringLiteral("no command"));
  }
  const qint64 code = command->get<qint64>();
  const auto kind = code == 0 ? std::nullopt : feedCommand(static_cast<int>(std::clamp<qint64>(code, -1, 1000)));
  if (code != 0 && !kind) {
    return refuse("400", QStringLiteral("unknown command %1").arg(code));
  }

  // The token: appId&<32 hex>&<ms>, signed with this command's code.
  const auto token = j.find("token");
  if (token == j.end() || !token->is_string()) {
    return refuse("401", QStringLiteral("no token"));
  }
  static const QRegularExpression shape(QStringLiteral("^([^&]*)&([0-9a-f]{32})&([0-9]{1,15})$"));
  const QRegularExpressionMatch m = shape.match(QString::fromStdString(token->get<std::string>()));
  if (!m.hasMatch() || m.captured(1) != QLatin1String(kQuoteAppId)) {
    return refuse("401", QStringLiteral("malformed token"));
  }
  const qint64 ms = m.captured(3).toLongLong();
  if (m.captured(2) != quoteTokenDigest(QString::number(code), ms, _sim.secrets().quotePassword)) {
    return refuse("401", QStringLiteral("token digest mismatch"));
  }
  if (std::llabs(clock().msSinceEpoch() - ms) > _freshnessMs) {
    return refuse("401", QStringLiteral("stale token"));
  }

  if (code == 0) {
    const auto beat = j.find("heartBeat");
    if (beat == j.end() || *beat != "heartBeat") {
      return refuse("400", QStringLiteral("bad heartBeat"));
    }
    return std::nullopt;
  }

  // The command's own keys.
  const FeedKind k = kind->first;
  *subscribe = kind->second;
  const bool us = request.market == Market::us;
  FeedSubscription base;
  base.connection = request.connection;
  base.kind = k;
  base.params = Json::object();
  const auto integer = [&](const char* key, qint64 lo, qint64 hi) -> std::optional<qint64> {
    const auto it = j.find(key);
    if (it == j.end() || !isInteger(*it)) return std::nullopt;
    const qint64 v = it->get<qint64>();
    return v >= lo && v <= hi ? std::optional(v) : std::nullopt;
  };
  // Parameters go in sorted by key, so equal requests give equal entries.
  const auto param = [&](const char* key, qint64 lo, qint64 hi) -> bool {
    const auto v = integer(key, lo, hi);
    if (v) base.params[key] = *v;
    return v.has_value();
  };
  const auto timeMode = [&]() -> bool {
    const auto v = integer("timeMode", 0, 1);
    if (v) base.timeMode = static_cast<int>(*v);
    return v.has_value();
  };
  const auto bad = [&](const char* what) { return refuse("400", QStringLiteral("bad or missing \"%1\"").arg(QLatin1String(what))); };
  constexpr qint64 kMax = 1'000'000;

  QStringList symbols;
  switch (k) {
    case FeedKind::tradingStatus:
      if (!timeMode()) return bad("timeMode");
      entries->append(base);
      return std::nullopt;
    case FeedKind::industryRanking:
      if (us && !param("sortType", 0, 1)) return bad("sortType");
      if (!param("sum", 0, kMax)) return bad("sum");
      if (!param("type", 0, kMax)) return bad("type");
      entries->append(base);
      return std::nullopt;
    case FeedKind::stockRanking:
      if (us) {
        if (!param("sortType", 0, 1)) return bad("sortType");
        if (!param("sum", 0, kMax)) return bad("sum");
        if (!param("type", 0, kMax)) return bad("type");
      } else if (!param("number", 0, kMax)) {
        return bad("number");
      }
      entries->append(base);
      return std::nullopt;
    case FeedKind::capitalFlow:
    case FeedKind::brokerStatistics: {
      const auto it = j.find("symbol");
      if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return bad("symbol");
      symbols << QString::fromStdString(it->get<std::string>());
      break;
    }
    default: {
      const auto it = j.find("symbols");
      if (it == j.end() || !it->is_array()) return bad("symbols");
      for (const Json& s : *it) {
        if (!s.is_string() || s.get<std::string>().empty()) return bad("symbols");
        symbols << QString::fromStdString(s.get<std::string>());
      }
      // The volatility trigger is never asked for by the terminal; its mode is optional.
      if (!timeMode() && k != FeedKind::vcm) return bad("timeMode");
      if (k == FeedKind::timeSharing) {
        const auto trend = integer("trendType", 1, 5);
        if (!trend || (*trend != 1 && *trend != 5)) return bad("trendType");
        base.params["trendType"] = *trend;
      } else if (k == FeedKind::kline) {
        if (!param("candleMode", 0, 2)) return bad("candleMode");
        if (!param("type", 0, kMax)) return bad("type");
      }
      break;
    }
  }
  for (const QString& symbol : symbols) {
    FeedSubscription e = base;
    e.symbol = symbol;
    entries->append(e);
  }
  return std::nullopt;
}

QList<SocketFrame> MarketFeed::respond(const SocketRequest& request) {
  QList<FeedSubscription> entries;
  bool subscribe = false;
  if (auto refusal = check(request, &entries, &subscribe)) {
    _refusals.append(*refusal);
    if (_refusals.size() > kMaxRefusals) {
      _refusals.removeFirst();
    }
    return {SocketFrame::bytes(frames::common::response({{"code", refusal->code}, {"msg", refusal->reason}}))};
  }
  if (request.json->at("command") == 0) {
    return {SocketFrame::bytes(protocolOnlyFrame("1000"))};
  }
  QList<SocketFrame> out{SocketFrame::bytes(frames::common::response({{"code", "0"}, {"msg", "ok"}}))};
  Entries& held = _subscriptions[static_cast<int>(request.market)][request.connection];
  bool changed = false;
  if (subscribe) {
    for (const FeedSubscription& e : entries) {
      auto it = std::find_if(held.begin(), held.end(), [&](const FeedSubscription& h) { return h.sameEntry(e); });
      if (it == held.end()) {
        held.append(e);
        it = held.end() - 1;
        changed = true;
      } else if (it->timeMode != e.timeMode) {
        it->timeMode = e.timeMode;
        changed = true;
      }
      // A fresh picture on every subscribe; the volatility trigger has none,
      // and index quotes go only to what can be an index.
      if (e.kind == FeedKind::vcm || (e.kind == FeedKind::indexQuote && live(e.symbol).known && !live(e.symbol).index)) {
        continue;
      }
      if (isIntradayKline(*it)) {
        // The current five-minute bar, and nothing while the market is shut.
        if (auto fields = intradayKlineFields(*it)) out << SocketFrame::bytes(frameFor(request.market, *it, *fields));
        continue;
      }
      if (auto fields = chartFields(*it, false)) {
        out << SocketFrame::bytes(frameFor(request.market, *it, *fields));
        continue;
      }
      out << SocketFrame::bytes(generatedFrame(request.market, *it, true));
    }
  } else {
    for (const FeedSubscription& e : entries) {
      changed |= held.removeIf([&](const FeedSubscription& h) { return h.sameEntry(e); }) > 0;
    }
  }
  if (held.isEmpty()) {
    _subscriptions[static_cast<int>(request.market)].remove(request.connection);
  }
  if (changed) {
    Q_EMIT subscriptionsChanged(request.market, request.connection);
  }
  Q_EMIT subscriptionRequested(request.market, request.connection);
  return out;
}

// ---------------------------------------------------------------------------
// Frames

MarketFeed::Live& MarketFeed::live(const QString& symbol) {
  const QString key = symbol.toUpper();
  auto& slot = _live[key];
  if (!slot) {
    slot = std::make_shared<Live>();
    Live& l = *slot;
    l.hash = symbolHash(key);
    if (const auto s = _sim.universe().find(symbol)) {
      l.known = true;
      l.index = s->kind == SecurityKind::index || s->kind == SecurityKind::plate;
      l.name = s->nameSc;
      l.nameEn = s->nameEn;
      l.currency = s->currency;
      l.preClose = static_cast<double>(s->basePrice) / 1000.0;
      l.tick = double(Universe::tickOf(*s, s->basePrice)) / 1000.0;
      l.volume = static_cast<quint64>(s->baseVolume / 4);
    } else {
      l.name = key.section(u'.', 0, 0);
      l.nameEn = l.name;
      l.preClose = 5.0 + static_cast<double>(l.hash % 20000) / 100.0;
      l.volume = 100000 + l.hash % 1000000;
    }
    // Open a little off the previous close, so changes are not all zero.
    l.open = round3(l.preClose * (1.0 + (static_cast<double>(l.hash % 41) - 20.0) / 1000.0));
    if (const Security* s = _sim.universe().lookup(symbol)) l.open = double(Universe::onTick(*s, l.open * 1000.0)) / 1000.0;
    l.last = l.open;
    l.high = std::max(l.open, l.preClose);
    l.low = std::min(l.open, l.preClose);
    l.amount = static_cast<double>(l.volume) * l.last;
    // A security of the universe starts where its intraday chart stands.
    if (const Security* s = _sim.universe().lookup(symbol)) {
      if (const auto day = chart::dayQuoteAt(_sim.universe(), *s, clock().nowUtc()); day && day->preClose > 0) {
        l.preClose = day->preClose;
        l.open = day->open;
        l.last = day->last;
        l.high = day->high;
        l.low = day->low;
        l.volume = static_cast<quint64>(std::max<qint64>(day->volume, 0));
        l.amount = day->amount;
      }
    }
  }
  return *slot;
}

MarketFeed::LastPrice MarketFeed::lastPrice(const QString& symbol) {
  const Live& l = live(symbol);
  return {l.last, l.preClose};
}

bool MarketFeed::isTrading(const QString& symbol) const {
  const Security* s = _sim.universe().lookup(symbol);
  return !s || chart::isInSession(_sim.universe(), *s, clock().nowUtc());
}

QString MarketFeed::timeText(Market market) const {
  const char* zone = market == Market::hk ? clock::kHongKong : market == Market::us ? clock::kNewYork : clock::kShanghai;
  return clock().nowIn(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// Every scalar field of `d` that `fields` lack, with a plausible value: texts
// by name, prices near `price`, other numbers small and fixed per field.
struct Filler {
  QString symbol;
  QString name;
  QString nameEn;
  QString currency;
  QString time;
  double price = 10;
  quint64 salt = 0;
  // A security of the universe has its prices there: a price it does not
  // model is left out, never made up around the last.
  bool inventPrices = true;

  void complete(const pb::Descriptor* d, Fields& fields) const {
    for (int i = 0; i < d->field_count(); ++i) {
      const pb::FieldDescriptor* f = d->field(i);
      const std::string& n = f->name();
      if (n == "protocol" || n == "timeMode" || f->is_repeated() ||
          f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE || hasField(fields, n)) {
        continue;
      }
      const int number = f->number();
      const double small = static_cast<double>((salt + static_cast<quint64>(number) * 7919) % 1000) / 100.0;
      switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_STRING: {
          QString v;
          if (n == "symbol") v = symbol;
          else if (n == "name" || n == "nameCn" || n.ends_with("Name")) v = name;
          else if (n == "nameEn") v = nameEn;
          else if (n == "time" || n == "updateTime" || n == "startTime" || n == "endTime") v = time;
          else if (n == "date" || n.ends_with("Date")) v = time.left(10);
          else if (n == "tradingCurrency") v = currency;
          fields.push_back({n, v});
          break;
        }
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: {
          const QString lower = QString::fromStdString(n).toLower();
          const bool priceLike = lower.contains(u"price") || lower == u"open" || lower == u"high" || lower == u"low" ||
                                 lower == u"close" || lower == u"last" || lower.startsWith(u"week52") ||
                                 lower.startsWith(u"history") || lower == u"limitup" || lower == u"limitdown" ||
                                 lower == u"ask" || lower == u"bid" || lower == u"strike" || lower == u"breakeven";
          if (priceLike && !inventPrices) break;
          fields.push_back({n, priceLike ? round3(price * (1.0 + (small - 5.0) / 100.0)) : round3(small + number)});
          break;
        }
        case pb::FieldDescriptor::CPPTYPE_INT32:
        case pb::FieldDescriptor::CPPTYPE_INT64:
          fields.push_back({n, static_cast<qint64>(number % 3)});
          break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
        case pb::FieldDescriptor::CPPTYPE_UINT64:
          fields.push_back({n, static_cast<quint64>(1000 + (salt + static_cast<quint64>(number)) % 9000)});
          break;
        default: break;
      }
    }
  }

  // A repeated message field of `d` holding `count` rows made by `row`.
  static Value rows(int count, const std::function<Fields(int)>& row) {
    std::vector<Fields> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(row(i));
    return Value::list(std::move(out));
  }
};

const pb::Descriptor* rowType(const pb::Descriptor* d, const char* field) {
  const pb::FieldDescriptor* f = fieldNamed(d, field);
  return f ? f->message_type() : nullptr;
}

}  // namespace

namespace {

// What the subscription asked for comes back in the frame: its symbol, its
// parameters and its "timeMode", where the message has them and `fields` not.
void echoSubscription(const pb::Descriptor* d, const FeedSubscription& sub, Fields& fields) {
  if (!sub.symbol.isEmpty() && fieldNamed(d, "symbol")) {
    addMissing(fields, "symbol", sub.symbol);
  }
  for (auto it = sub.params.begin(); it != sub.params.end(); ++it) {
    // "number" is the row count of the Hong Kong ranking, not a field.
    const pb::FieldDescriptor* f = it.key() == "number" ? nullptr : fieldNamed(d, it.key().c_str());
    if (f && f->cpp_type() == pb::FieldDescriptor::CPPTYPE_UINT32) {
      addMissing(fields, it.key(), static_cast<quint32>(it.value().get<qint64>()));
    }
  }
  if (sub.timeMode >= 0 && fieldNamed(d, "timeMode")) {
    addMissing(fields, "timeMode", sub.timeMode);
  }
}

}  // namespace

// A plate or an index of the market book is priced as its HTTP snapshot is, from
// its constituents, with its rising, flat and falling counts.
// The subscribe picture agrees with the HTTP snapshot; later pushes of a plate
// swing its rate around it, wide enough to cross zero, each plate on its own
// phase, so a map of plates changes size, rank and side within a minute.
void MarketFeed::bookIndexFields(const QString& symbol, Fields& f, Live* swing) const {
  const Security* s = _sim.universe().lookup(symbol);
  if (!s || (s->kind != SecurityKind::plate && _sim.universe().book().constituents(symbol).isEmpty())) return;
  const Json snap = book_routes::snapshot(_sim.universe(), *s, clock().nowUtc());
  const auto number = [&](const char* key) { return snap.contains(key) && snap[key].is_number() ? snap[key].get<double>() : 0.0; };
  double last = number("last"), change = number("change"), changeRate = number("changeRate");
  const double preClose = number("preClose");
  if (swing && s->kind == SecurityKind::plate) {
    constexpr double kTwoPi = 6.283185307179586;
    constexpr int kPeriod = 40;  // pushes per full swing
    const double phase = static_cast<double>(swing->hash % kPeriod) / kPeriod * kTwoPi;
    const double amplitude = std::abs(changeRate) + 0.8;
    ++swing->plateSwing;
    changeRate = round2(changeRate + amplitude * std::sin(swing->plateSwing * kTwoPi / kPeriod + phase));
    last = round2(preClose * (1.0 + changeRate / 100.0));
    change = round2(last - preClose);
  }
  f = {{"last", last}, {"close", last}, {"preClose", preClose}, {"change", change},
       {"changeRate", changeRate}, {"open", number("open")}, {"high", std::max(number("high"), last)},
       {"low", number("low") > 0 ? std::min(number("low"), last) : last},
       {"volume", static_cast<quint64>(std::max(0.0, number("volume")))}, {"amount", number("amount")},
       {"rise", static_cast<quint32>(number("rise"))}, {"flat", static_cast<quint32>(number("flat"))},
       {"fall", static_cast<quint32>(number("fall"))}, {"time", json::qstr(snap.value("time", Json()))}};
}

// A warrant of the market book carries its own columns, as its list row does.
void MarketFeed::bookWarrantFields(const QString& symbol, Fields& f) const {
  const Security* s = _sim.universe().lookup(symbol);
  const BookWarrant* w = s ? _sim.universe().book().warrant(symbol) : nullptr;
  if (!w) return;
  const Json row = book_routes::warrantRow(_sim.universe(), *s, clock().nowUtc());
  for (const char* key : {"outstanding", "outstandingRate", "upperStrikes", "lowerStrikes", "delta", "entRate", "strike",
                          "gearingRate", "spotCallLevel", "moneyness", "premium", "iv", "effectiveGearing"}) {
    if (row.contains(key) && row[key].is_number()) f.push_back({key, row[key].get<double>()});
  }
  f.push_back({"maturityDate", json::qstr(row["maturityDate"])});
  f.push_back({"lotSize", static_cast<double>(s->lotSize)});
  f.push_back({"stockOwner", w->underlying});
  if (const Security* u = _sim.universe().lookup(w->underlying)) f.push_back({"stockOwnerName", u->nameSc});
  f.push_back({"isInline", w->type == QLatin1String("IL") ? 1 : 0});
}

namespace {

// A premium record as push fields: its present values, nulls left out.
Fields premiumFields(const Universe& universe, const QString& symbol, const QDateTime& now) {
  const std::optional<Json> record = premium::marketPremium(universe, symbol, now);
  if (!record) return {{"symbol", symbol}};
  Fields out;
  for (const auto& [key, value] : record->items()) {
    if (value.is_string()) out.push_back({key, value.get<std::string>()});
    else if (value.is_number()) out.push_back({key, value.get<double>()});
  }
  return out;
}

}  // namespace

namespace {

// Where a quote of the universe stands on the live price.
struct LiveDay {
  double last = 0;
  double high = 0;
  double low = 0;
  quint64 volume = 0;
};

// The fields of message `d` that the universe's snapshot of `s` holds, as
// the HTTP quote answers them (full pictures only), and always the figures
// that move with the live price: the market values at the last, a 52-week
// range that holds the day's, the turnover of the day's volume.
void universeQuoteFields(const pb::Descriptor* d, const Json& snap, const LiveDay& day, bool full, Fields& f) {
  const auto number = [&](const char* key) {
    return snap.contains(key) && snap[key].is_number() ? std::optional(snap[key].get<double>()) : std::nullopt;
  };
  const auto put = [&](const std::string& name, Value v) {
    if (!fieldNamed(d, name.c_str())) return;
    const auto at = std::find_if(f.begin(), f.end(), [&](const Field& x) { return x.name == name; });
    if (at != f.end()) at->value = std::move(v);
    else f.push_back({name, std::move(v)});
  };
  if (full && d) {
    for (int i = 0; i < d->field_count(); ++i) {
      const pb::FieldDescriptor* field = d->field(i);
      const std::string& n = field->name();
      if (n == "protocol" || n == "symbol" || n == "time" || field->is_repeated() || hasField(f, n) || !snap.contains(n)) {
        continue;
      }
      const Json& v = snap[n];
      switch (field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_STRING:
          if (v.is_string()) f.push_back({n, v.get<std::string>()});
          break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
          if (v.is_number()) f.push_back({n, v.get<double>()});
          break;
        case pb::FieldDescriptor::CPPTYPE_INT32:
        case pb::FieldDescriptor::CPPTYPE_INT64:
          if (v.is_number()) f.push_back({n, static_cast<qint64>(std::llround(v.get<double>()))});
          break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
        case pb::FieldDescriptor::CPPTYPE_UINT64:
          if (v.is_number() && v.get<double>() >= 0) f.push_back({n, static_cast<quint64>(std::llround(v.get<double>()))});
          break;
        default: break;
      }
    }
  }
  const double shares = number("totalShares").value_or(0);
  const double circulating = number("circulationShares").value_or(shares);
  if (shares > 0) {
    put("totalShares", static_cast<quint64>(shares));
    put("totalMarketValue", std::round(day.last * shares));
  }
  if (circulating > 0) {
    put("circulationShares", static_cast<quint64>(circulating));
    put("circulationMarketValue", std::round(day.last * circulating));
    put("turnoverRate", round2(static_cast<double>(day.volume) / circulating * 100.0));
  }
  if (const auto high = number("week52High")) put("week52High", std::max({*high, day.high, day.last}));
  if (const auto low = number("week52Low"); low && *low > 0) put("week52Low", std::min({*low, day.low, day.last}));
}

}  // namespace

Fields MarketFeed::generatedFields(Market market, const FeedSubscription& sub, bool full) {
  const Layout layout = layoutOf(market, sub.kind);
  const pb::Descriptor* d = layout.descriptor;
  const QString symbol = sub.symbol;
  if (const FieldSource& source = _sources[static_cast<int>(sub.kind)]) {
    Fields own = source(symbol);
    if (full && d) echoSubscription(d, sub, own);
    return own;
  }
  Live& l = live(symbol.isEmpty() ? QStringLiteral("*.") + marketName(market) : symbol);
  ++l.step;
  QString time = timeText(market);
  QDateTime pictured = clock().nowIn(clock::kNewYork);
  // The first picture of a security outside its sessions is its last
  // minute's, as its charts end there; its session is that minute's too,
  // and so is the last trade it shows.
  if (full && (sub.kind == FeedKind::snapshot || sub.kind == FeedKind::indexQuote || sub.kind == FeedKind::trade)) {
    if (const Security* s = _sim.universe().lookup(symbol); s && !chart::isInSession(_sim.universe(), *s, clock().nowUtc())) {
      if (const auto day = chart::dayQuoteAt(_sim.universe(), *s, clock().nowUtc()); day && day->time.isValid()) {
        time = day->time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        pictured = day->time.toTimeZone(clock::timeZone(clock::kNewYork));
      }
    }
  }
  const int session = usSession(pictured);
  Fields f;

  // Price moves a tick or two per update, within 10 % of the previous close,
  // only with the pushes that show it: the figures worked out from the last
  // (market values, the 52-week range) always match the last one shown.
  const bool showsPrice = sub.kind == FeedKind::snapshot || sub.kind == FeedKind::trade ||
                          sub.kind == FeedKind::indexQuote || sub.kind == FeedKind::timeSharing;
  if (!full && showsPrice) {
    const int move = static_cast<int>((l.hash + l.step * 2654435761ULL) % 5) - 2;
    // A listed security moves by its exchange's price step at its price.
    const Security* listed = _sim.universe().lookup(symbol);
    if (listed) l.tick = double(Universe::tickOf(*listed, std::llround(l.last * 1000.0))) / 1000.0;
    const double next = listed ? double(Universe::onTick(*listed, (l.last + move * l.tick) * 1000.0)) / 1000.0
                               : round3(l.last + move * l.tick);
    if (std::abs(next - l.preClose) < l.preClose * 0.1 && next > 0) l.last = next;
    l.high = std::max(l.high, l.last);
    l.low = std::min(l.low, l.last);
    const quint64 traded = 100 * (1 + (l.hash + l.step) % 20);
    l.volume += traded;
    l.amount += static_cast<double>(traded) * l.last;
  }
  const double change = round3(l.last - l.preClose);
  const double changeRate = l.preClose > 0 ? round3(change / l.preClose * 100.0) : 0.0;
  Filler fill{symbol, l.name, l.nameEn, l.currency, time, l.last, l.hash};

  switch (sub.kind) {
    case FeedKind::snapshot:
      // Every snapshot carries its time: a client drops one without it.
      // Every price comes with the day's range around it, as from a quote
      // server: a client never holds a last outside its high and low.
      f = {{"time", time}, {"last", l.last}, {"change", change}, {"changeRate", changeRate},
           {"high", l.high}, {"low", l.low}};
      if (full || l.step % 4 >= 1) f.push_back({"volume", l.volume});
      if (full || l.step % 4 >= 2) f.push_back({"amount", round3(l.amount)});
      if (full) {
        f.insert(f.end(), {{"preClose", l.preClose}, {"open", l.open},
                           {"close", l.last}, {"amplitude", round3((l.high - l.low) / l.preClose * 100.0)},
                           {"avgPrice", l.volume ? round3(l.amount / static_cast<double>(l.volume)) : l.last}});
      }
      if (market == Market::us) f.push_back({"sessionId", session});
      break;
    case FeedKind::extendSnapshot:
      f = {{"time", time}};
      if (const Security* s = _sim.universe().lookup(symbol)) {
        universeQuoteFields(d, book_routes::snapshot(_sim.universe(), *s, clock().nowUtc()),
                            {l.last, l.high, l.low, l.volume}, full, f);
      } else {
        f.push_back({"turnoverRate", round3(static_cast<double>(l.step % 500) / 100.0)});
      }
      if (market == Market::us) f.push_back({"sessionId", session});
      if (market == Market::us) f.push_back({"premium", 0});
      break;
    case FeedKind::indexQuote:
      f = {{"last", l.last}, {"close", l.last}, {"preClose", l.preClose}, {"change", change}, {"changeRate", changeRate},
           {"high", l.high}, {"low", l.low}, {"volume", l.volume}, {"amount", round3(l.amount)}, {"time", time}};
      bookIndexFields(symbol, f, full ? nullptr : &l);
      break;
    case FeedKind::warrantQuote:
      bookWarrantFields(symbol, f);
      break;
    case FeedKind::trade: {
      static const char* const sides[] = {"B", "S", "-"};
      f = {{"time", time}, {"price", l.last}, {"volume", static_cast<quint32>(100 * (1 + l.step % 10))},
           {"direction", sides[l.step % 3]}};
      if (market == Market::hk) {
        f.insert(f.end(), {{"tickerId", ++l.tickerId}, {"type", "0"}, {"cancelFlag", "N"}});
      } else if (market == Market::us) {
        f.insert(f.end(), {{"tickerId", static_cast<qint32>(++l.tickerId & 0x7fffffff)}, {"type", "0"},
                           {"sessionId", session}});
      }
      break;
    }
    case FeedKind::order: {
      // The same live book the HTTP answer serves.
      auto& books = OrderBookState::of(_sim.universe());
      const auto& book = full ? books.book(symbol, l.last) : books.step(symbol, l.last);
      if (market == Market::us) {
        f = {{"time", time}};
        if (!book.asks.empty()) f.insert(f.end(), {{"askPrice", book.asks.front().price}, {"askVolume", book.asks.front().volume}});
        if (!book.bids.empty()) f.insert(f.end(), {{"bidPrice", book.bids.front().price}, {"bidVolume", book.bids.front().volume}});
      } else {
        const auto side = [&](const std::vector<OrderBookState::Level>& levels) {
          return Filler::rows(static_cast<int>(levels.size()), [&](int i) {
            const auto& level = levels[static_cast<std::size_t>(i)];
            Fields row{{"price", level.price}, {"volume", static_cast<quint64>(level.volume)}};
            if (level.count) row.push_back({"number", static_cast<quint32>(*level.count)});
            return row;
          });
        };
        f = {{"time", time}, {"askList", side(book.asks)}, {"bidList", side(book.bids)}};
      }
      break;
    }
    case FeedKind::timeSharing:
      f = {{"price", l.last}, {"avgPrice", l.volume ? round3(l.amount / static_cast<double>(l.volume)) : l.last},
           {"change", change}, {"changeRate", changeRate}, {"time", time}};
      if (market == Market::us) f.push_back({"sessionId", session});
      break;
    case FeedKind::kline:
      f = {{"open", l.open}, {"high", l.high}, {"low", l.low}, {"close", l.last}, {"preClose", l.preClose},
           {"change", change}, {"changeRate", changeRate}, {"date", time}};
      break;
    case FeedKind::broker: {
      const auto side = [&](int offset) {
        return Value::message({{"time", time}, {"detail", Filler::rows(4, [&](int i) {
                                  const int id = 1000 + (offset + i * 37 + static_cast<int>(l.step % 13)) % 9000;
                                  return Fields{{"symbol", QString::number(id)}, {"name", QStringLiteral("Broker %1").arg(id)}};
                                })}});
      };
      f = {{"sell", side(0)}, {"buy", side(500)}};
      break;
    }
    case FeedKind::tradingStatus: {
      QStringList markets{marketText(market)};
      if (market == Market::hs) markets << QStringLiteral("SZ");
      const pb::Descriptor* row = rowType(d, "list");
      f = {{"list", Filler::rows(static_cast<int>(markets.size()), [&](int i) {
              Fields r{{"market", markets[i]}, {"status", static_cast<quint32>(1 + l.step % 5)}};
              fill.complete(row, r);
              return r;
            })}};
      break;
    }
    case FeedKind::tradeStatistics: {
      const pb::Descriptor* row = rowType(d, "list");
      f = {{"list", Filler::rows(5, [&](int i) {
              Fields r{{"price", round3(l.last + (i - 2) * l.tick)}};
              Filler rowFill = fill;
              rowFill.salt += static_cast<quint64>(i);
              rowFill.complete(row, r);
              return r;
            })}};
      break;
    }
    case FeedKind::brokerStatistics: {
      const pb::Descriptor* row = rowType(d, "buyList");
      const auto side = [&](int offset) {
        return Filler::rows(5, [&](int i) {
          const int id = 2000 + offset + i;
          Fields r{{"brokerId", QString::number(id)}, {"brokerName", QStringLiteral("Broker %1").arg(id)}};
          Filler rowFill = fill;
          rowFill.salt += static_cast<quint64>(offset + i);
          rowFill.complete(row, r);
          return r;
        });
      };
      f = {{"buyList", side(0)}, {"sellList", side(100)}};
      break;
    }
    case FeedKind::industryRanking:
    case FeedKind::stockRanking: {
      const bool industry = sub.kind == FeedKind::industryRanking;
      const int count = static_cast<int>(std::min<qint64>(
          kMaxRows, sub.params.value(industry || market == Market::us ? "sum" : "number", Json(0)).get<qint64>()));
      const bool ascending = sub.params.value("sortType", Json(1)).get<qint64>() == 0;
      const pb::Descriptor* row = rowType(d, "list");
      QList<Security> pool = _sim.universe().securities(
          market == Market::hk ? Exchange::hk : market == Market::us ? Exchange::us : Exchange::sh);
      // The US China-concept ranking (type 1) lists what the rank route
      // answers for kind "C" in the session now, in its order and figures.
      std::optional<Json> chinaConcept;
      if (market == Market::us && !industry && sub.params.value("type", Json(0)).get<qint64>() == 1) {
        chinaConcept = us_rank::stockRank(_sim.universe(),
                                     Json{{"kind", "C"}, {"sortField", "changeRate"}, {"sortType", ascending ? 0 : 1},
                                          {"sessionId", session}, {"pageSize", std::max(1, count)}},
                                     clock().nowUtc())
                      .value("list", Json::array());
      }
      const int rows = chinaConcept ? std::min(count, int(chinaConcept->size())) : count;
      f = {{"list", Filler::rows(rows, [&](int i) {
              const double rate = round3((ascending ? -1.0 : 1.0) * (10.0 - i * 0.25));
              if (chinaConcept) {
                const Json& c = (*chinaConcept)[std::size_t(i)];
                Fields r{{"symbol", QString::fromStdString(c.value("symbol", std::string()))},
                         {"changeRate", c.value("changeRate", 0.0)}};
                r.push_back({fieldNamed(row, "nameCn") ? "nameCn" : "name",
                             QString::fromStdString(c.value("nameCn", std::string()))});
                if (fieldNamed(row, "nameEn")) r.push_back({"nameEn", QString::fromStdString(c.value("nameEn", std::string()))});
                Filler rowFill = fill;
                rowFill.salt += static_cast<quint64>(i);
                rowFill.complete(row, r);
                return r;
              }
              Fields r{{"changeRate", rate}};
              if (industry) {
                r.push_back({"symbol", QStringLiteral("BK%1").arg(1000 + i)});
                r.push_back({"name", QStringLiteral("Plate %1").arg(i + 1)});
                if (fieldNamed(row, "numericType")) {
                  // The US plate kinds: 0 industry, 1 concept, 2 ETF.
                  static const char* const plates[] = {"industry", "concept", "etf"};
                  const qint64 type = sub.params.value("type", Json(0)).get<qint64>();
                  r.push_back({"numericType", static_cast<quint32>(type)});
                  r.push_back({"type", type >= 0 && type < 3 ? plates[type] : ""});
                }
              } else if (i < pool.size()) {
                r.push_back({"symbol", pool[i].symbol});
                r.push_back({fieldNamed(row, "nameCn") ? "nameCn" : "name", pool[i].nameSc});
                if (fieldNamed(row, "nameEn")) r.push_back({"nameEn", pool[i].nameEn});
              } else {
                const QString s = QStringLiteral("R%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(marketName(market));
                r.push_back({"symbol", s});
              }
              Filler rowFill = fill;
              rowFill.salt += static_cast<quint64>(i);
              rowFill.complete(row, r);
              return r;
            })}};
      if (market == Market::us && !industry) f.push_back({"sessionId", session});
      break;
    }
    case FeedKind::marketPremium:
      // The record the premium route answers, at this moment (premium_book.h).
      f = premiumFields(_sim.universe(), symbol, clock().nowUtc());
      break;
    case FeedKind::capitalFlow:
      // The minute in progress of the day's flow (capital_flow_book.h).
      for (frames::Field& field : capital_flow::pushFields(_sim.universe(), symbol, clock().nowUtc())) {
        f.push_back(std::move(field));
      }
      break;
    case FeedKind::stockStatus:
      // The market's state on its clock, as the static information has it.
      if (const Security* s = _sim.universe().lookup(symbol)) {
        f.push_back({"marketStatus", static_cast<quint32>(_sim.universe().marketStatus(s->exchange, clock().nowUtc()))});
      }
      break;
    case FeedKind::vcm:
      break;
  }
  if (full && d) {
    echoSubscription(d, sub, f);
    const bool quoted = sub.kind == FeedKind::snapshot || sub.kind == FeedKind::extendSnapshot;
    if (quoted && _sim.universe().lookup(symbol)) {
      universeQuoteFields(d, book_routes::snapshot(_sim.universe(), *_sim.universe().lookup(symbol), clock().nowUtc()),
                          {l.last, l.high, l.low, l.volume}, true, f);
      fill.inventPrices = false;
    }
    fill.complete(d, f);
  }
  return f;
}

QByteArray MarketFeed::frameFor(Market market, const FeedSubscription& sub, const Fields& given) const {
  if (sub.kind == FeedKind::vcm) {
    return feed_frames::vcm(sub.symbol);
  }
  const Layout layout = layoutOf(market, sub.kind);
  Fields fields = given;
  echoSubscription(layout.descriptor, sub, fields);
  return layout.build(fields);
}

QByteArray MarketFeed::generatedFrame(Market market, const FeedSubscription& sub, bool full) {
  return frameFor(market, sub, generatedFields(market, sub, full));
}

void MarketFeed::setFieldSource(FeedKind kind, FieldSource source) {
  _sources[static_cast<int>(kind)] = std::move(source);
}

int MarketFeed::pushKind(Market market, FeedKind kind, const QString& symbol, const Fields& fields, const FrameEdit& edit) {
  return pushEach(market, kind, symbol, [&](const FeedSubscription&) -> std::optional<Fields> { return fields; }, edit);
}

int MarketFeed::pushGenerated(Market market, FeedKind kind, const QString& symbol, bool full, const FrameEdit& edit) {
  std::optional<Fields> fields;  // one update for every subscriber of the symbol
  std::optional<std::optional<Fields>> intraday;  // five-minute bars come from the intraday model
  return pushEach(
      market, kind, symbol,
      [&](const FeedSubscription& sub) -> std::optional<Fields> {
        if (isIntradayKline(sub)) {
          if (!intraday) intraday = intradayKlineFields(sub);
          return *intraday;
        }
        if (isChartKind(sub)) return chartFields(sub, true);
        // Only a security with another listing has a premium to push.
        if (sub.kind == FeedKind::marketPremium && !premium::marketPremium(_sim.universe(), sub.symbol, clock().nowUtc())) {
          return std::nullopt;
        }
        if (!fields) fields = generatedFields(market, sub, full);
        return *fields;
      },
      edit);
}

bool MarketFeed::isIntradayKline(const FeedSubscription& sub) {
  return sub.kind == FeedKind::kline && sub.params.is_object() && sub.params.contains("type") &&
         sub.params["type"].is_number_integer() && sub.params["type"].get<qint64>() == kMin5Type;
}

std::optional<Fields> MarketFeed::intradayKlineFields(const FeedSubscription& sub) const {
  const Security* s = _sim.universe().lookup(sub.symbol);
  if (!s) return std::nullopt;
  // Outside the market's hours nothing moves.
  const auto live = currentIntradayBar(_sim.universe(), *s, clock().nowUtc());
  if (!live) return std::nullopt;
  const auto price = [](qint64 thousandths) { return static_cast<double>(thousandths) / 1000.0; };
  const IntradayBar& b = live->bar;
  const double change = price(b.close - live->preClose);
  return Fields{{"date", b.end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                {"open", price(b.open)},
                {"high", price(b.high)},
                {"low", price(b.low)},
                {"close", price(b.close)},
                {"preClose", price(live->preClose)},
                {"change", change},
                {"changeRate", live->preClose ? round3(change * 100.0 / price(live->preClose)) : 0.0},
                {"volume", static_cast<quint32>(std::clamp<qint64>(b.volume, 0, std::numeric_limits<quint32>::max()))},
                {"amount", b.amount}};
}

int MarketFeed::pushEach(Market market, FeedKind kind, const QString& symbol,
                         const std::function<std::optional<Fields>(const FeedSubscription&)>& fieldsFor,
                         const FrameEdit& edit) {
  // Walked in place: a feed at thousands of frames a second must not copy the sets.
  QList<std::pair<int, QByteArray>> out;
  for (const Entries& entries : _subscriptions[static_cast<int>(market)]) {
    for (const FeedSubscription& sub : entries) {
      if (sub.kind == kind && (isMarketWide(kind) || sub.symbol.compare(symbol, Qt::CaseInsensitive) == 0)) {
        if (auto fields = fieldsFor(sub)) out.append({sub.connection, frameFor(market, sub, *fields)});
      }
    }
  }
  for (const auto& [connection, frame] : out) {
    _sim.push(market, SocketFrame::bytes(edit ? edit(frame) : frame), connection);
  }
  return static_cast<int>(out.size());
}

bool MarketFeed::isChartKind(const FeedSubscription& sub) const {
  return (sub.kind == FeedKind::kline || sub.kind == FeedKind::timeSharing) && _sim.universe().lookup(sub.symbol);
}

std::optional<Fields> MarketFeed::chartFields(const FeedSubscription& sub, bool live) const {
  if (!isChartKind(sub)) return std::nullopt;
  const Security& s = *_sim.universe().lookup(sub.symbol);
  if (sub.kind == FeedKind::timeSharing) return chart::trendPushFields(_sim.universe(), s, clock().nowUtc(), live);
  const int type = int(sub.params.value("type", Json(0)).get<qint64>());
  const int candleMode = int(sub.params.value("candleMode", Json(0)).get<qint64>());
  return chart::klinePushFields(_sim.universe(), s, type, candleMode, clock().nowUtc(), live);
}

}  // namespace qorvi::sim
