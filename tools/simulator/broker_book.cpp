#include "simulator/broker_book.h"

#include "clock/clock.h"
#include "simulator/market_feed.h"
#include "simulator/quote_routes.h"
#include "simulator/simulator.h"
#include "simulator/test_secrets.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace qorvi::sim {

namespace {

constexpr int kMinQueue = 10;
constexpr int kMaxQueue = 40;
constexpr int kMinRanked = 10;
constexpr int kMaxRanked = 12;

quint64 symbolSeed(const QString& symbol) {
  quint64 h = 0xcbf29ce484222325ULL;
  for (char c : symbol.toUpper().toUtf8()) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

QList<Participant> readParticipants() {
  QFile file(QStringLiteral(":/simulator/hk_brokers.tsv"));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("simulator: the broker table is missing");
  QList<Participant> out;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList cells = line.split(u'\t');
    if (cells.size() != 2) throw std::runtime_error("simulator: a broker row has not two cells");
    out.append({cells[0], cells[1]});
  }
  return out;
}

QString nameOf(const QString& number) {
  for (const Participant& p : BrokerBook::participants()) {
    if (p.number == number) return p.name;
  }
  return {};
}

}  // namespace

struct BrokerBook::State {
  std::mt19937_64 rng;
  QStringList buy;
  QStringList sell;
  // Top brokers: participant numbers with their signed net volumes, largest first.
  QList<std::pair<QString, qint64>> buyers;
  QList<std::pair<QString, qint64>> sellers;
  qint64 dayVolume = 0;
  bool scriptedQueue = false;
  std::optional<std::pair<Json, Json>> scriptedStatistics;
};

BrokerBook::BrokerBook(Simulator& sim, MarketFeed* feed) : _sim(sim), _feed(feed) {
  const auto quoteRoute = [this](const char* path, std::function<Json(const QString&)> build) {
    const QString p = QString::fromLatin1(path);
    _routes.route(Service::quoteHk, p, [this, p, build](const RecordedRequest& r) {
      const QString problem = quoteTokenProblem(r.header("token"), p, _sim.secrets().quotePassword);
      if (!problem.isEmpty()) return HttpReply::json({{"code", "401"}, {"msg", problem.toStdString()}, {"body", nullptr}});
      const Json body = r.json().value_or(Json::object());
      const QString symbol = body.is_object() && body.contains("symbol") && body["symbol"].is_string()
                                 ? json::qstr(body["symbol"])
                                 : QString();
      return HttpReply::json({{"code", "200"}, {"msg", "success"}, {"body", build(symbol)}});
    });
  };
  quoteRoute(kBrokerListPath, [this](const QString& symbol) { return brokerList(symbol); });
  quoteRoute(kBrokerStatisticsPath, [this](const QString& symbol) { return statistics(symbol); });
  if (feed) {
    feed->setFieldSource(FeedKind::broker, [this](const QString& symbol) { return advance(symbol); });
    feed->setFieldSource(FeedKind::brokerStatistics,
                         [this](const QString& symbol) { return advanceStatistics(symbol); });
  }
}

BrokerBook::~BrokerBook() {
  // Nothing may reach this book once it is gone: the feed makes its own
  // messages again and the paths answer empty lists.
  if (_feed) {
    _feed->setFieldSource(FeedKind::broker, {});
    _feed->setFieldSource(FeedKind::brokerStatistics, {});
  }
  const Json empty{{"time", nullptr}, {"detail", Json::array()}};
  _routes.route(Service::quoteHk, QString::fromLatin1(kBrokerListPath), [empty](const RecordedRequest&) {
    return HttpReply::json({{"code", "200"}, {"msg", "success"}, {"body", {{"buy", empty}, {"sell", empty}}}});
  });
  _routes.route(Service::quoteHk, QString::fromLatin1(kBrokerStatisticsPath), [](const RecordedRequest&) {
    return HttpReply::json(
        {{"code", "200"}, {"msg", "success"}, {"body", {{"buy", Json::array()}, {"sell", Json::array()}}}});
  });
}

const QList<Participant>& BrokerBook::participants() {
  static const QList<Participant> table = readParticipants();
  return table;
}

QString BrokerBook::hongKongTime(const QString& format) const {
  const clock::Clock& c = _clock ? *_clock : clock::defaultClock();
  return c.nowIn(clock::kHongKong).toString(format);
}

BrokerBook::State& BrokerBook::state(const QString& symbol) {
  const QString key = symbol.toUpper();
  if (auto it = _states.find(key); it != _states.end()) return **it;
  auto s = std::make_shared<State>();
  s->rng.seed(symbolSeed(key));
  const QList<Participant>& all = participants();
  const auto pick = [&](int count) {
    QStringList out;
    std::uniform_int_distribution<int> any(0, static_cast<int>(all.size()) - 1);
    // A queue may name a broker more than once (several orders at one price).
    for (int i = 0; i < count; ++i) out << all[any(s->rng)].number;
    return out;
  };
  std::uniform_int_distribution<int> queueSize(kMinQueue, kMaxQueue);
  s->buy = pick(queueSize(s->rng));
  s->sell = pick(queueSize(s->rng));

  // The day's volume: the security's daily bar, else a plausible one.
  const Security* security = _sim.universe().lookup(symbol);
  const auto bar = security ? _sim.universe().bar(security->symbol, (_clock ? *_clock : clock::defaultClock()).todayIn(clock::kHongKong)) : std::nullopt;
  s->dayVolume = bar && bar->volume > 0 ? bar->volume : 20'000'000;

  // Distinct participants, shuffled: the first ones buy, the next ones sell.
  QList<QString> numbers;
  for (const Participant& p : all) numbers << p.number;
  std::shuffle(numbers.begin(), numbers.end(), s->rng);
  std::uniform_int_distribution<int> rankedSize(kMinRanked, kMaxRanked);
  const int buyers = rankedSize(s->rng);
  const int sellers = rankedSize(s->rng);
  // The house broker buys on even seeds and sells on odd ones.
  numbers.removeAll(QString::fromLatin1(kHouseBrokerNumber));
  const bool houseBuys = (symbolSeed(key) & 1) == 0;
  numbers.insert(houseBuys ? 2 : buyers + 3, QString::fromLatin1(kHouseBrokerNumber));
  std::uniform_real_distribution<double> share(0.002, 0.04);
  const auto ranked = [&](int from, int count, int sign) {
    QList<std::pair<QString, qint64>> out;
    for (int i = 0; i < count; ++i) {
      const auto volume = static_cast<qint64>(std::llround(static_cast<double>(s->dayVolume) * share(s->rng)));
      out.append({numbers[from + i], sign * std::max<qint64>(volume, 100)});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return std::llabs(a.second) > std::llabs(b.second); });
    return out;
  };
  s->buyers = ranked(0, buyers, 1);
  s->sellers = ranked(buyers, sellers, -1);
  return *_states.insert(key, std::move(s)).value();
}

Json BrokerBook::side(const State& s, bool buy) const {
  Json detail = Json::array();
  for (const QString& number : buy ? s.buy : s.sell) {
    Json entry{{"symbol", number.toStdString()}};
    const QString name = nameOf(number);
    if (!name.isEmpty()) entry["name"] = name.toStdString();
    detail.push_back(std::move(entry));
  }
  return Json{{"time", hongKongTime(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()}, {"detail", std::move(detail)}};
}

Json BrokerBook::brokerList(const QString& symbol) {
  const State& s = state(symbol);
  return Json{{"symbol", symbol.toStdString()}, {"buy", side(s, true)}, {"sell", side(s, false)}};
}

frames::Fields BrokerBook::advance(const QString& symbol) {
  State& s = state(symbol);
  const QList<Participant>& all = participants();
  std::uniform_int_distribution<int> few(0, 3);
  std::uniform_int_distribution<int> any(0, static_cast<int>(all.size()) - 1);
  for (QStringList* q : {&s.buy, &s.sell}) {
    if (s.scriptedQueue) break;
    // Filled or withdrawn orders leave from anywhere; new ones join at the back.
    for (int n = few(s.rng); n > 0 && q->size() > kMinQueue; --n) {
      q->removeAt(std::uniform_int_distribution<qsizetype>(0, q->size() - 1)(s.rng));
    }
    for (int n = few(s.rng); n > 0 && q->size() < kMaxQueue; --n) q->append(all[any(s.rng)].number);
  }
  const auto sideFields = [&](bool buy) {
    const Json j = side(s, buy);
    std::vector<frames::Fields> rows;
    for (const Json& e : j["detail"]) {
      frames::Fields row{{"symbol", e["symbol"].get<std::string>()}};
      if (e.contains("name")) row.push_back({"name", e["name"].get<std::string>()});
      rows.push_back(std::move(row));
    }
    return frames::Value::message({{"time", j["time"].get<std::string>()}, {"detail", frames::Value::list(std::move(rows))}});
  };
  return {{"symbol", symbol}, {"buy", sideFields(true)}, {"sell", sideFields(false)}};
}

QStringList BrokerBook::queue(const QString& symbol, bool buy) {
  const State& s = state(symbol);
  return buy ? s.buy : s.sell;
}

void BrokerBook::setQueue(const QString& symbol, const QStringList& buy, const QStringList& sell) {
  State& s = state(symbol);
  s.buy = buy;
  s.sell = sell;
  s.scriptedQueue = true;
}

Json BrokerBook::statisticsItems(const State& s, bool buy) const {
  Json out = Json::array();
  const QString time = hongKongTime(QStringLiteral("HH:mm"));
  for (const auto& [number, net] : buy ? s.buyers : s.sellers) {
    // Turnover on both sides of the broker's book; the net is what remains.
    const qint64 volume = std::llabs(net) * 3;
    const double avgPrice = 1.0 + static_cast<double>(symbolSeed(number) % 40000) / 100.0;
    out.push_back({{"brokerId", number.toStdString()},
                   {"brokerName", nameOf(number).toStdString()},
                   {"time", time.toStdString()},
                   {"volume", volume},
                   {"volumeRatio", std::round(static_cast<double>(volume) / static_cast<double>(s.dayVolume) * 1e4) / 1e4},
                   {"netVolume", net},
                   {"amount", std::round(static_cast<double>(volume) * avgPrice)},
                   {"amountRatio", std::round(static_cast<double>(volume) / static_cast<double>(s.dayVolume) * 1e4) / 1e4},
                   {"avgPrice", avgPrice}});
  }
  return out;
}

Json BrokerBook::statistics(const QString& symbol) {
  const State& s = state(symbol);
  const Json buy = s.scriptedStatistics ? s.scriptedStatistics->first : statisticsItems(s, true);
  const Json sell = s.scriptedStatistics ? s.scriptedStatistics->second : statisticsItems(s, false);
  return Json{{"symbol", symbol.toStdString()},
              {"updateTime", hongKongTime(QStringLiteral("HH:mm")).toStdString()},
              {"buy", buy},
              {"sell", sell}};
}

frames::Fields BrokerBook::advanceStatistics(const QString& symbol) {
  State& s = state(symbol);
  if (!s.scriptedStatistics) {
    // The day goes on: every broker trades a little more on its side.
    std::uniform_real_distribution<double> more(0.0, 0.002);
    for (auto* list : {&s.buyers, &s.sellers}) {
      for (auto& [number, net] : *list) {
        const auto step = static_cast<qint64>(std::llround(static_cast<double>(s.dayVolume) * more(s.rng)));
        net += net < 0 ? -step : step;
      }
      std::sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return std::llabs(a.second) > std::llabs(b.second); });
    }
  }
  const Json j = statistics(symbol);
  const auto rows = [](const Json& items) {
    std::vector<frames::Fields> out;
    for (const Json& e : items) {
      frames::Fields row;
      for (const char* key : {"brokerId", "brokerName"}) {
        if (e.contains(key) && e[key].is_string()) row.push_back({key, e[key].get<std::string>()});
      }
      for (const char* key : {"netVolume", "avgPrice", "volume", "volumeRatio", "amount", "amountRatio"}) {
        if (e.contains(key) && e[key].is_number()) row.push_back({key, e[key].get<double>()});
      }
      out.push_back(std::move(row));
    }
    return frames::Value::list(std::move(out));
  };
  return {{"symbol", symbol}, {"updateTime", j["updateTime"].get<std::string>()}, {"buyList", rows(j["buy"])},
          {"sellList", rows(j["sell"])}};
}

void BrokerBook::setStatistics(const QString& symbol, const Json& buy, const Json& sell) {
  state(symbol).scriptedStatistics = std::pair{buy, sell};
}

}  // namespace qorvi::sim
