#include "simulator/universe.h"

#include <cmath>

#include "simulator/market_book.h"
#include "simulator/market_tab_listings.h"
#include "simulator/well_known_listings.h"

#include <algorithm>

namespace qorvi::sim {

namespace {

quint64 splitmix(quint64 x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// FNV-1a: stable across processes, unlike qHash.
quint64 stableHash(const QString& text) {
  quint64 h = 0xcbf29ce484222325ULL;
  for (char c : text.toLower().toUtf8()) {
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  return h;
}

// Triangle wave in [-1000, 1000] with the given period in days.
qint64 triangle(qint64 day, qint64 period, qint64 phase) {
  const qint64 t = ((day + phase) % period + period) % period;  // 0 .. period-1
  const qint64 half = period / 2;
  const qint64 up = t <= half ? t : period - t;  // 0 .. half
  return up * 2000 / half - 1000;
}


Security make(const char* code, Exchange ex, SecurityKind kind, const char* sc, const char* tc, const char* en,
              int lot, int decimals, qint64 basePrice, qint64 baseVolume) {
  static const char* const suffix[] = {"hk", "sh", "sz", "us"};
  static const char* const currency[] = {"HKD", "CNY", "CNY", "USD"};
  Security s;
  s.code = QString::fromUtf8(code);
  s.symbol = s.code + u'.' + QLatin1String(suffix[static_cast<int>(ex)]);
  s.exchange = ex;
  s.kind = kind;
  s.nameSc = QString::fromUtf8(sc);
  s.nameTc = QString::fromUtf8(tc);
  s.nameEn = QString::fromUtf8(en);
  s.currency = kind == SecurityKind::index ? QString() : QLatin1String(currency[static_cast<int>(ex)]);
  s.lotSize = lot;
  s.decimals = decimals;
  s.basePrice = basePrice;
  s.baseVolume = baseVolume;
  return s;
}

}  // namespace

Universe::Universe(quint64 seed, int listingSize) : _seed(seed) {
  using E = Exchange;
  using K = SecurityKind;
  _securities = {
      make("00700", E::hk, K::stock, "腾讯控股", "騰訊控股", "TENCENT", 100, 3, 320'400, 18'000'000),
      make("09988", E::hk, K::stock, "阿里巴巴-W", "阿里巴巴-W", "BABA-W", 100, 3, 78'550, 45'000'000),
      make("00005", E::hk, K::stock, "汇丰控股", "滙豐控股", "HSBC HOLDINGS", 400, 3, 62'300, 20'000'000),
      make("03690", E::hk, K::stock, "美团-W", "美團-W", "MEITUAN-W", 100, 3, 118'200, 25'000'000),
      make("01810", E::hk, K::stock, "小米集团-W", "小米集團-W", "XIAOMI-W", 200, 3, 15'820, 90'000'000),
      make("00941", E::hk, K::stock, "中国移动", "中國移動", "CHINA MOBILE", 500, 3, 68'050, 12'000'000),
      make("02318", E::hk, K::stock, "中国平安", "中國平安", "PING AN", 500, 3, 45'650, 30'000'000),
      make("02800", E::hk, K::etf, "盈富基金", "盈富基金", "TRACKER FUND", 500, 3, 18'220, 60'000'000),
      make("HSI", E::hk, K::index, "恒生指数", "恒生指數", "HANG SENG INDEX", 1, 2, 17'520'000, 0),
      make("600519", E::sh, K::stock, "贵州茅台", "貴州茅台", "Kweichow Moutai", 100, 2, 1'680'000, 3'000'000),
      make("601318", E::sh, K::stock, "中国平安", "中國平安", "Ping An Insurance", 100, 2, 45'600, 60'000'000),
      make("600036", E::sh, K::stock, "招商银行", "招商銀行", "China Merchants Bank", 100, 2, 32'800, 55'000'000),
      make("000001", E::sh, K::index, "上证指数", "上證指數", "SSE Composite Index", 1, 2, 3'050'000, 0),
      make("000001", E::sz, K::stock, "平安银行", "平安銀行", "Ping An Bank", 100, 2, 10'800, 90'000'000),
      make("000858", E::sz, K::stock, "五粮液", "五糧液", "Wuliangye Yibin", 100, 2, 145'000, 15'000'000),
      make("300750", E::sz, K::stock, "宁德时代", "寧德時代", "CATL", 100, 2, 190'000, 20'000'000),
      make("399001", E::sz, K::index, "深证成指", "深證成指", "SZSE Component Index", 1, 2, 9'500'000, 0),
      make("AAPL", E::us, K::stock, "苹果", "蘋果", "Apple Inc.", 1, 2, 185'000, 55'000'000),
      make("MSFT", E::us, K::stock, "微软", "微軟", "Microsoft Corp.", 1, 2, 410'000, 20'000'000),
      make("TSLA", E::us, K::stock, "特斯拉", "特斯拉", "Tesla Inc.", 1, 2, 240'000, 95'000'000),
      make("NVDA", E::us, K::stock, "英伟达", "英偉達", "NVIDIA Corp.", 1, 2, 120'000, 250'000'000),
      make("BABA", E::us, K::stock, "阿里巴巴", "阿里巴巴", "Alibaba Group Holding Ltd.", 1, 2, 80'000, 15'000'000),
      make("SPY", E::us, K::etf, "标普500ETF", "標普500ETF", "SPDR S&P 500 ETF Trust", 1, 2, 520'000, 60'000'000),
      make(".DJI", E::us, K::index, "道琼斯指数", "道瓊斯指數", "Dow Jones Industrial Average", 1, 2, 39'000'000, 0),
      // The built-in watchlist recommendations.
      make("00981", E::hk, K::stock, "中芯国际", "中芯國際", "SMIC", 500, 3, 22'500, 80'000'000),
      make("00388", E::hk, K::stock, "香港交易所", "香港交易所", "HKEX", 100, 3, 265'000, 6'000'000),
      make("09626", E::hk, K::stock, "哔哩哔哩-W", "嗶哩嗶哩-W", "BILIBILI-W", 20, 3, 148'300, 5'000'000),
      make("01211", E::hk, K::stock, "比亚迪股份", "比亞迪股份", "BYD COMPANY", 500, 3, 262'400, 9'000'000),
      make("02382", E::hk, K::stock, "舜宇光学科技", "舜宇光學科技", "SUNNY OPTICAL", 100, 3, 45'150, 7'000'000),
      make("01024", E::hk, K::stock, "快手-W", "快手-W", "KUAISHOU-W", 100, 3, 50'350, 30'000'000),
      make("09633", E::hk, K::stock, "农夫山泉", "農夫山泉", "NONGFU SPRING", 200, 3, 38'200, 12'000'000),
      // The simulated broker's own security, which the workspace's built-in
      // templates show (no listed company's code).
      make("00000", E::hk, K::stock, "科维证券", "科維證券", "QORVI SECURITIES", 1000, 3, 5'200, 3'000'000),
      // Held by the demo trading accounts: the renminbi counter of Ping An,
      // a Shenzhen B share quoted in Hong Kong dollars, a US stock below 1.
      // A suspended share and one still to be listed (watchlist_row_kinds.h).
      make("03333", E::hk, K::stock, "中国恒大", "中國恒大", "EVERGRANDE", 1000, 3, 1'650, 2'000'000),
      make("06693", E::hk, K::stock, "赤峰黄金", "赤峰黃金", "CHIFENG GOLD", 200, 3, 22'800, 1'500'000),
      make("82318", E::hk, K::stock, "中国平安-R", "中國平安-R", "PING AN-R", 500, 3, 42'150, 600'000),
      make("200596", E::sz, K::stock, "古井贡B", "古井貢B", "Gujing Gongjiu B", 100, 2, 98'600, 900'000),
      make("MULN", E::us, K::stock, "穆伦汽车", "穆倫汽車", "Mullen Automotive Inc.", 1, 3, 215, 80'000'000),
      // A Shanghai B share, quoted in US dollars to three decimals.
      make("900901", E::sh, K::stock, "云赛B股", "雲賽B股", "INESA Intelligent Tech B", 100, 3, 520, 2'000'000),
  };
  // The counters' own currencies.
  for (Security& s : _securities) {
    if (s.symbol == u"82318.hk") s.currency = QStringLiteral("CNY");
    if (s.symbol == u"200596.sz") s.currency = QStringLiteral("HKD");
    if (s.symbol == u"900901.sh") s.currency = QStringLiteral("USD");
  }
  // The well-known listings join after the book (those it already holds are
  // overwritten), so the book's top-up leaves room for the ones it lacks. The
  // top-up's tickers have five letters: none of them is well known.
  int wellKnown = 0;
  if (listingSize > 0) {
    QList<Security> probe = _securities;
    probe.append(MarketBook::forSeed(seed, _securities)->securities());
    const qsizetype before = probe.size();
    addWellKnownListings(probe);
    addMarketTabListings(probe, *MarketBook::forSeed(seed, _securities));
    wellKnown = static_cast<int>(probe.size() - before);
  }
  _book = MarketBook::forSeed(seed, _securities, listingSize > 0 ? std::max(1, listingSize - wellKnown) : 0);
  // The top-up comes last, so every other security sits where it does in the
  // default listing.
  const qsizetype drawn = listingSize > 0 ? MarketBook::forSeed(seed, _securities)->securities().size() : _book->securities().size();
  _securities.append(_book->securities().mid(0, drawn));
  addWellKnownListings(_securities);
  addMarketTabListings(_securities, *_book);
  _securities.append(_book->securities().mid(drawn));
  _at.reserve(_securities.size());
  for (qsizetype i = 0; i < _securities.size(); ++i) _at.insert(_securities[i].symbol.toLower(), i);
  for (const Security& s : std::as_const(_securities)) _byExchange[static_cast<std::size_t>(s.exchange)].append(s);
}

Universe::~Universe() = default;

QList<Security> Universe::securities(Exchange exchange) const {
  return _byExchange[static_cast<std::size_t>(exchange)];
}

std::optional<Security> Universe::find(QStringView symbol) const {
  const Security* s = lookup(symbol);
  return s ? std::optional<Security>(*s) : std::nullopt;
}

const Security* Universe::lookup(QStringView symbol) const {
  const auto it = _at.constFind(symbol.toString().toLower());
  return it == _at.cend() ? nullptr : &_securities[*it];
}

bool Universe::isTradingDay(QDate date) { return date.isValid() && date.dayOfWeek() <= 5; }

qint64 Universe::draw(const Security& s, QDate date, quint64 salt, qint64 lo, qint64 hi) const {
  const quint64 x = splitmix(_seed ^ splitmix(stableHash(s.symbol) ^ splitmix(quint64(date.toJulianDay()) * 4 + salt)));
  return lo + static_cast<qint64>(x % quint64(hi - lo + 1));
}

qint64 Universe::closeOn(const Security& s, QDate date) const {
  const qint64 day = date.toJulianDay();
  const auto phase = static_cast<qint64>(stableHash(s.symbol) % 1000);
  // Parts per million around the base price: a slow and a fast swing plus daily noise.
  const qint64 ppm = 1'000'000 + 120 * triangle(day, 97, phase) + 50 * triangle(day, 23, phase / 7) +
                     draw(s, date, 0, -30'000, 30'000);
  return onTick(s, double(s.basePrice * ppm / 1'000'000));
}

std::optional<DailyBar> Universe::bar(QStringView symbol, QDate date) const {
  const Security* s = lookup(symbol);
  if (!s || !isTradingDay(date)) {
    return std::nullopt;
  }
  QDate prev = date.addDays(-1);
  while (!isTradingDay(prev)) {
    prev = prev.addDays(-1);
  }
  DailyBar b;
  b.date = date;
  if (const std::optional<QDate> since = suspendedSince(s->symbol); since && date >= *since) {
    // Suspended: the last close before stands, nothing trades.
    QDate last = since->addDays(-1);
    while (!isTradingDay(last)) last = last.addDays(-1);
    b.open = b.high = b.low = b.close = closeOn(*s, last);
    return b;
  }
  b.close = closeOn(*s, date);
  b.open = onTick(*s, double(closeOn(*s, prev) * (1'000'000 + draw(*s, date, 1, -10'000, 10'000)) / 1'000'000));
  b.high = onTick(*s, double(std::max(b.open, b.close) * (1'000'000 + draw(*s, date, 2, 0, 15'000)) / 1'000'000));
  b.low = onTick(*s, double(std::min(b.open, b.close) * (1'000'000 - draw(*s, date, 3, 0, 15'000)) / 1'000'000));
  b.high = std::max({b.high, b.open, b.close});
  b.low = std::min({b.low, b.open, b.close});
  const qint64 volumeBase = s->baseVolume > 0 ? s->baseVolume : 0;
  b.volume = volumeBase * (600 + draw(*s, date, 4, 0, 800)) / 1000;
  b.turnover = b.volume * ((b.open + b.close) / 2) / 1000;
  return b;
}

QList<DailyBar> Universe::dailyHistory(QStringView symbol, QDate last, int count) const {
  QList<DailyBar> out;
  if (!lookup(symbol) || count <= 0 || !last.isValid()) {
    return out;
  }
  QDate d = last;
  while (out.size() < count) {
    if (const auto b = bar(symbol, d)) {
      out.prepend(*b);
    }
    d = d.addDays(-1);
  }
  return out;
}

qint64 Universe::hongKongTick(double thousandths) {
  struct Tier {
    double below;
    qint64 tick;
  };
  static constexpr Tier tiers[] = {{250, 1},      {500, 5},       {10'000, 10},    {20'000, 20},
                                   {100'000, 50}, {200'000, 100}, {500'000, 200},  {1'000'000, 500},
                                   {2'000'000, 1'000}, {5'000'000, 2'000}};
  for (const Tier& t : tiers) {
    if (thousandths < t.below) return t.tick;
  }
  return 5'000;
}

qint64 Universe::tickOf(const Security& s, qint64 thousandths) {
  const bool quoted = s.kind == SecurityKind::index || s.kind == SecurityKind::plate;
  if (s.exchange == Exchange::hk && !quoted) return hongKongTick(double(thousandths));
  return s.decimals >= 3 ? 1 : s.decimals == 2 ? 10 : 100;
}

qint64 Universe::onTick(const Security& s, double thousandths) {
  const qint64 tick = tickOf(s, std::llround(std::max(0.0, thousandths)));
  return std::max<qint64>(tick, std::llround(thousandths / double(tick)) * tick);
}

QString Universe::priceText(qint64 thousandths, int decimals) {
  const bool negative = thousandths < 0;
  const qint64 v = negative ? -thousandths : thousandths;
  QString text = QString::number(v / 1000);
  if (decimals > 0) {
    const QString frac = QStringLiteral("%1").arg(v % 1000, 3, 10, QLatin1Char('0'));
    text += u'.' + frac.left(std::min(decimals, 3));
  }
  return negative ? u'-' + text : text;
}

}  // namespace qorvi::sim
