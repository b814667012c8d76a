#include "simulator/order_book_state.h"

#include "simulator/quote_rule_routes.h"
#include "simulator/universe.h"

#include <QMutex>
#include <cmath>
#include <map>
#include <memory>

namespace qorvi::sim {

namespace {

double bookRound3(double v) { return std::round(v * 1000.0) / 1000.0; }

quint64 bookMix(quint64 x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}

std::map<const Universe*, std::unique_ptr<OrderBookState>>& registry() {
  static std::map<const Universe*, std::unique_ptr<OrderBookState>> books;
  return books;
}

QMutex& registryMutex() {
  static QMutex mutex;
  return mutex;
}

}  // namespace

OrderBookState& OrderBookState::of(const Universe& universe) {
  QMutexLocker lock(&registryMutex());
  auto& slot = registry()[&universe];
  if (!slot) slot = std::make_unique<OrderBookState>(universe);
  return *slot;
}

void OrderBookState::forget(const Universe& universe) {
  QMutexLocker lock(&registryMutex());
  registry().erase(&universe);
}

double OrderBookState::hongKongTick(double price) {
  return double(Universe::hongKongTick(price * 1000.0)) / 1000.0;
}

int OrderBookState::depthOf(const QString& symbol) const {
  const QString market = symbol.section(u'.', -1).toLower();
  if (market == u"hk") return _hkDepth;
  if (market == u"us") return 1;
  return 5;
}

void OrderBookState::rebuild(Book& book, double last) {
  const bool hk = book.symbol.section(u'.', -1).compare(u"hk", Qt::CaseInsensitive) == 0;
  const int depth = depthOf(book.symbol);
  // The levels step from a price on the exchange's grid, so every level is one.
  if (const Security* s = _universe.lookup(book.symbol)) last = double(Universe::onTick(*s, last * 1000.0)) / 1000.0;
  book.last = last;
  std::vector<Level> bids, asks;
  double bid = last;
  double ask = last;
  const auto keep = [](const std::vector<Level>& old, double price, Level& level) {
    for (const Level& l : old) {
      if (std::abs(l.price - price) < 1e-9) {
        level.volume = l.volume;
        level.count = l.count;
        return;
      }
    }
  };
  for (int i = 0; i < depth; ++i) {
    const double bidTick = hk ? hongKongTick(std::max(0.001, bid - 1e-9)) : 0.01;
    const double askTick = hk ? hongKongTick(ask) : 0.01;
    bid = bookRound3(bid - bidTick);
    ask = bookRound3(ask + askTick);
    const quint64 h = bookMix(qHash(book.symbol) + static_cast<quint64>(i) * 977 + book.step);
    Level b{bid, book.lot * static_cast<qint64>(1 + h % 40), hk ? std::optional<int>(1 + static_cast<int>(h % 30)) : std::nullopt};
    Level a{ask, book.lot * static_cast<qint64>(1 + (h >> 8) % 40),
            hk ? std::optional<int>(1 + static_cast<int>((h >> 16) % 30)) : std::nullopt};
    keep(book.bids, bid, b);
    keep(book.asks, ask, a);
    if (bid > 0) bids.push_back(b);
    asks.push_back(a);
  }
  book.bids = std::move(bids);
  book.asks = std::move(asks);
}

void OrderBookState::setHongKongDepth(int depth) {
  QMutexLocker lock(&_mutex);
  _hkDepth = depth;
}

OrderBookState::Book OrderBookState::book(const QString& symbol, double last) {
  QMutexLocker lock(&_mutex);
  return bookLocked(symbol, last);
}

OrderBookState::Book& OrderBookState::bookLocked(const QString& symbol, double last) {
  const QString key = symbol.toUpper();
  auto it = _books.find(key);
  if (it != _books.end()) return *it;
  Book b;
  b.symbol = symbol;
  if (const Security* s = _universe.lookup(symbol)) b.lot = std::max(1, s->lotSize);
  if (symbol.section(u'.', -1).compare(u"us", Qt::CaseInsensitive) == 0) b.lot = 1;
  rebuild(b, last > 0 ? last : 1.0);
  return *_books.insert(key, std::move(b));
}

OrderBookState::Book OrderBookState::step(const QString& symbol, double last) {
  QMutexLocker lock(&_mutex);
  Book& b = bookLocked(symbol, last);
  ++b.step;
  const bool crossed = last > 0 && ((!b.asks.empty() && last >= b.asks.front().price) ||
                                    (!b.bids.empty() && last <= b.bids.front().price));
  if (crossed) {
    rebuild(b, last);
    return b;
  }
  // A few levels take or lose orders.
  const quint64 h = bookMix(qHash(b.symbol) ^ (b.step * 0x9E3779B97F4A7C15ULL));
  const int changes = 1 + static_cast<int>(h % 3);
  for (int i = 0; i < changes; ++i) {
    const quint64 r = bookMix(h + static_cast<quint64>(i) * 131);
    auto& side = (r & 1) ? b.bids : b.asks;
    if (side.empty()) continue;
    Level& l = side[static_cast<std::size_t>((r >> 1) % side.size())];
    const qint64 lots = static_cast<qint64>((r >> 8) % 5) + 1;
    const bool grow = (r >> 4) & 1;
    l.volume = std::max<qint64>(b.lot, l.volume + (grow ? lots : -lots) * b.lot);
    if (l.count) l.count = std::clamp(*l.count + (grow ? 1 : -1), 1, 30);
  }
  return b;
}

Json OrderBookState::toJson(const Book& book, const QString& time) {
  const auto side = [](const std::vector<Level>& levels) {
    Json list = Json::array();
    for (const Level& l : levels) {
      Json item{{"price", l.price}, {"volume", l.volume}};
      if (l.count) item["number"] = *l.count;
      list.push_back(std::move(item));
    }
    return list;
  };
  return Json{{"time", time.toStdString()}, {"symbol", book.symbol.toStdString()}, {"bidList", side(book.bids)},
              {"askList", side(book.asks)}};
}

void grantDemoQuoteRights(QuoteRuleBook& rules) {
  // Keyed by the uid the application sends in its "Uid" header (the user's
  // uid, not the numeric user id).
  const QuoteRuleBook::Levels demo1{QStringLiteral("LV2"), QStringLiteral("LV1"), QStringLiteral("LV1")};
  rules.setRule(QStringLiteral("demo1"), demo1, demo1);
  const QuoteRuleBook::Levels demo2{QStringLiteral("LV1"), QStringLiteral("LV0"), QString()};
  rules.setRule(QStringLiteral("demo2"), demo2, demo2, Json("2"));
}

}  // namespace qorvi::sim
