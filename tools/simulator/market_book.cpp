#include "simulator/market_book.h"

#include "clock/clock.h"

#include "simulator/market_book_words.h"

#include <QMutex>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>

namespace qorvi::sim {

namespace {

using book_words::Word;

quint64 mix(quint64 x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

quint64 textHash(QStringView text) {
  quint64 h = 0xcbf29ce484222325ULL;
  for (QChar c : text) h = (h ^ c.toLower().unicode()) * 0x100000001b3ULL;
  return h;
}

// A stream of draws fixed by the seed and a salt.
class Draws {
public:
  Draws(quint64 seed, quint64 salt) : _state(mix(seed ^ mix(salt))) {}
  quint64 next() { return _state = mix(_state); }
  qint64 range(qint64 lo, qint64 hi) { return lo + static_cast<qint64>(next() % quint64(hi - lo + 1)); }
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  // Spread evenly on a log scale between lo and hi.
  double logRange(double lo, double hi) { return lo * std::pow(hi / lo, unit()); }
  template <class T>
  void shuffle(QList<T>& list) {
    for (qsizetype i = list.size() - 1; i > 0; --i) std::swap(list[i], list[static_cast<qsizetype>(next() % quint64(i + 1))]);
  }

private:
  quint64 _state;
};

QString u8(const char* text) { return QString::fromUtf8(text); }

QString code5(int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// The symbols of the hand-written table the book writes warrants on, with the
// short names warrant names use.
struct KnownUnderlying {
  const char* symbol;
  Word shortName;
};
const KnownUnderlying kKnownUnderlyings[] = {
    {"00700.hk", {"腾讯", "騰訊", "teng xun", "TENCENT"}}, {"09988.hk", {"阿里", "阿里", "a li", "BABA"}},
    {"00005.hk", {"汇丰", "滙豐", "hui feng", "HSBC"}},    {"03690.hk", {"美团", "美團", "mei tuan", "MEITUAN"}},
    {"01810.hk", {"小米", "小米", "xiao mi", "XIAOMI"}},   {"00941.hk", {"中移", "中移", "zhong yi", "CHINA MOB"}},
    {"02318.hk", {"平安", "平安", "ping an", "PING AN"}},
};
const KnownUnderlying kIndexUnderlyings[] = {
    {"HSI.hk", {"恒指", "恒指", "heng zhi", "HSI"}},
    {"HSCEI.hk", {"国指", "國指", "guo zhi", "HSCEI"}},
    {"HSTECH.hk", {"科指", "科指", "ke zhi", "HSTECH"}},
};

using Named = MarketBook::Name;

Named join(std::initializer_list<Word> words, const char* tail = "") {
  Named n;
  for (const Word& w : words) {
    n.sc += u8(w.sc);
    n.tc += u8(w.tc);
    if (*w.pinyin) n.pinyin += (n.pinyin.isEmpty() ? QString() : QStringLiteral(" ")) + u8(w.pinyin);
    if (*w.en) n.en += (n.en.isEmpty() ? QString() : QStringLiteral(" ")) + u8(w.en);
  }
  n.sc += u8(tail);
  n.tc += u8(tail);
  if (*tail) n.pinyin += QStringLiteral(" ") + u8(tail);
  return n;
}

Security security(const QString& code, Exchange ex, SecurityKind kind, const Named& name, int lot, int decimals,
                  double price, qint64 volume) {
  static const char* const suffix[] = {"hk", "sh", "sz", "us"};
  static const char* const currency[] = {"HKD", "CNY", "CNY", "USD"};
  Security s;
  s.code = code;
  s.symbol = code + u'.' + QLatin1String(suffix[static_cast<int>(ex)]);
  s.exchange = ex;
  s.kind = kind;
  s.nameSc = name.sc;
  s.nameTc = name.tc;
  s.nameEn = name.en;
  s.currency = kind == SecurityKind::index || kind == SecurityKind::plate ? QString() : QLatin1String(currency[static_cast<int>(ex)]);
  s.lotSize = lot;
  s.decimals = decimals;
  s.basePrice = std::max<qint64>(decimals >= 3 ? 10 : 100, std::llround(price * 1000.0));
  s.baseVolume = volume;
  return s;
}

QString lower(QStringView s) { return s.toString().toLower(); }

BookListing listingOf(const QString& type, const QString& board = {}) {
  BookListing l;
  l.type = type;
  l.board = board;
  return l;
}

}  // namespace

std::shared_ptr<const MarketBook> MarketBook::forSeed(quint64 seed, const QList<Security>& handWritten, int listingSize) {
  static QMutex mutex;
  static std::map<std::pair<quint64, int>, std::shared_ptr<const MarketBook>> books;
  const QMutexLocker lock(&mutex);
  auto& slot = books[{seed, std::max(listingSize, 0)}];
  if (!slot) {
    const QDate hkToday = clock::defaultClock().nowIn(clock::kHongKong).date();
    slot = std::make_shared<const MarketBook>(seed, hkToday, handWritten, listingSize);
  }
  return slot;
}

MarketBook::MarketBook(quint64 seed, QDate hkToday, const QList<Security>& handWritten, int listingSize)
    : _seed(seed), _hkToday(hkToday) {
  for (const Security& s : handWritten) _taken.insert(s.symbol.toLower());
  _handWritten = handWritten;
  drawHongKong();
  drawMainland();
  drawUs();
  drawPlates();
  drawTopUp(listingSize);
  index();
}

void MarketBook::add(const Security& s, BookListing listing) {
  const QString key = s.symbol.toLower();
  if (_taken.contains(key)) return;
  _taken.insert(key);
  listing.symbol = s.symbol;
  _listingAt.insert(key, static_cast<int>(_securities.size()));
  _securities << s;
  _listings << listing;
}

bool MarketBook::isTaken(const QString& symbol) const { return _taken.contains(symbol.toLower()); }

void MarketBook::addName(const Named& name) { _pinyin.insert(name.sc, name.pinyin); }

void MarketBook::drawHongKong() {
  Draws d(_seed, 0x484b);
  const auto heads = book_words::heads();
  const auto trades = book_words::trades();
  QList<int> combos;
  for (int i = 0; i < int(heads.size() * trades.size()); ++i) combos << i;
  d.shuffle(combos);
  const auto nameOf = [&](int k) {
    return join({heads[k % heads.size()], trades[k / heads.size()]});
  };
  // Main board: codes spread from 00001, clear of the ETF ranges.
  int taken = 0;
  for (int code = 1, i = 0; taken < 2000; code += 3) {
    if ((code >= 2800 && code < 2900) || (code >= 3000 && code < 3200) || (code >= 7200 && code < 7300)) continue;
    const QString c = code5(code);
    if (isTaken(c + QStringLiteral(".hk"))) continue;
    const Named n = nameOf(combos[i++]);
    addName(n);
    const double price = d.logRange(0.2, 400.0);
    static const int lots[] = {100, 200, 400, 500, 1000, 2000};
    BookListing l = listingOf(QStringLiteral("EQTY"), QStringLiteral("MAIN"));
    l.totalShares = static_cast<qint64>(d.logRange(2e8, 2e10));
    add(security(c, Exchange::hk, SecurityKind::stock, n, lots[d.range(0, 5)], 3, price,
                 static_cast<qint64>(d.logRange(1e5, 5e7))), l);
    ++taken;
  }
  // A code the hand-written table holds is passed over, so the counts stay.
  const auto freeCode = [this](int& code) {
    while (isTaken(code5(code) + QStringLiteral(".hk"))) ++code;
    return code5(code++);
  };
  int gemCode = 8001;
  for (int i = 0; i < 400; ++i) {
    const Named n = nameOf(combos[2000 + i]);
    addName(n);
    BookListing l = listingOf(QStringLiteral("EQTY"), QStringLiteral("GEM"));
    l.totalShares = static_cast<qint64>(d.logRange(1e8, 3e9));
    add(security(freeCode(gemCode), Exchange::hk, SecurityKind::stock, n, 2000, 3, d.logRange(0.05, 5.0),
                 static_cast<qint64>(d.logRange(5e4, 5e6))), l);
  }
  const Word reit{"房产信托", "房產信託", "fang chan xin tuo", "REIT"};
  int trustCode = 87001;
  for (int i = 0; i < 60; ++i) {
    const Named n = join({heads[i % heads.size()], reit});
    addName(n);
    BookListing l = listingOf(QStringLiteral("TRST"), QStringLiteral("MAIN"));
    l.totalShares = static_cast<qint64>(d.logRange(5e8, 5e9));
    add(security(freeCode(trustCode), Exchange::hk, SecurityKind::stock, n, 1000, 3, d.logRange(1.0, 40.0),
                 static_cast<qint64>(d.logRange(1e5, 5e6))), l);
  }
  // Facts every listing gets, the hand-written ones' drawn here too.
  for (BookListing& l : _listings) {
    l.circulationShares = l.totalShares * (60 + static_cast<qint64>(textHash(l.symbol) % 41)) / 100;
  }

  // ETFs: the options first.
  for (int i = 0; i < 18; ++i) {
    const Named n = join({heads[(i * 5 + 3) % heads.size()]}, "基金");
    _etfIssuers << BookOption{QStringLiteral("EI%1").arg(i + 1, 2, 10, QLatin1Char('0')), 0, n.sc};
  }
  for (int i = 0; i < int(book_words::areas().size()); ++i) _etfAreas << BookOption{{}, i + 1, u8(book_words::areas()[i].sc)};
  for (int i = 0; i < int(book_words::directions().size()); ++i) {
    _etfDirections << BookOption{{}, i + 1, u8(book_words::directions()[i].sc)};
  }
  static const int assetClasses[] = {1, 2, 3, 5, 6};
  for (int i = 0; i < 150; ++i) {
    const bool li = i < 40;
    BookEtf e;
    e.category = li ? QStringLiteral("LI") : QStringLiteral("ET");
    const int issuer = static_cast<int>(d.range(0, 17));
    e.issuer = _etfIssuers[issuer].symbol;
    e.area = static_cast<int>(d.range(1, 12));
    e.direction = static_cast<int>(d.range(1, 8));
    e.assetClass = assetClasses[d.range(0, 4)];
    e.expenseRate = std::round(d.logRange(0.05, 2.5) * 100.0) / 100.0;
    // A few above 100,000 million, as the largest Hong Kong funds are.
    e.totalAsset = i % 37 == 5 ? d.range(100'001, 150'000) * 1e6 : d.logRange(10.0, 60'000.0) * 1e6;
    const Word& issuerHead = heads[(issuer * 5 + 3) % heads.size()];
    const Word& area = book_words::areas()[e.area - 1];
    const Word& dir = book_words::directions()[e.direction - 1];
    const Word two{"两倍", "兩倍", "liang bei", "2x"};
    const Named n = li ? join({issuerHead, area, two}, "ETF") : join({issuerHead, area, dir}, "ETF");
    addName(n);
    int etfCode = li ? 7200 + i : 3001 + i - 40;
    const QString code = freeCode(etfCode);
    BookListing l = listingOf(QStringLiteral("ETF"), QStringLiteral("MAIN"));
    l.totalShares = static_cast<qint64>(d.logRange(1e7, 2e9));
    const Security s = security(code, Exchange::hk, SecurityKind::etf, n, li ? 100 : 500, 3, d.logRange(2.0, 120.0),
                                static_cast<qint64>(d.logRange(5e4, 2e7)));
    e.symbol = s.symbol;
    add(s, l);
    _etfs << e;
  }

  // Indexes and their constituents, by market value.
  const Named hscei{u8("恒生中国企业指数"), u8("恒生中國企業指數"), QStringLiteral("heng sheng zhong guo qi ye zhi shu"),
                    QStringLiteral("HANG SENG CHINA ENTERPRISES INDEX")};
  const Named hstech{u8("恒生科技指数"), u8("恒生科技指數"), QStringLiteral("heng sheng ke ji zhi shu"),
                     QStringLiteral("HANG SENG TECH INDEX")};
  addName(hscei);
  addName(hstech);
  add(security(QStringLiteral("HSCEI"), Exchange::hk, SecurityKind::index, hscei, 1, 2, 6'200.0, 0), listingOf(QStringLiteral("IDX")));
  add(security(QStringLiteral("HSTECH"), Exchange::hk, SecurityKind::index, hstech, 1, 2, 3'800.0, 0), listingOf(QStringLiteral("IDX")));
  QList<QPair<double, QString>> byValue;
  for (const KnownUnderlying& k : kKnownUnderlyings) {
    const QString sym = u8(k.symbol);
    const auto it = std::find_if(_handWritten.begin(), _handWritten.end(), [&](const Security& s) { return s.symbol == sym; });
    if (it != _handWritten.end()) byValue << qMakePair(1e15, sym);  // the largest of the market
  }
  for (int i = 0; i < _securities.size(); ++i) {
    if (_listings[i].type == QLatin1String("EQTY")) {
      byValue << qMakePair(double(_securities[i].basePrice) * double(_listings[i].totalShares), _securities[i].symbol);
    }
  }
  std::stable_sort(byValue.begin(), byValue.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList largest;
  for (const auto& [value, symbol] : byValue) largest << symbol;
  _indexConstituents.insert(QStringLiteral("hsi.hk"), largest.mid(0, 82));
  QStringList hsceiList;
  for (int i = 0; i < largest.size() && hsceiList.size() < 50; i += 2) hsceiList << largest[i];
  _indexConstituents.insert(QStringLiteral("hscei.hk"), hsceiList);
  QStringList tech;
  for (const QString& s : largest.mid(0, 400)) {
    const Security* sec = findOwn(s);
    const bool techName = !sec || sec->nameSc.endsWith(u8("科技")) || sec->nameSc.endsWith(u8("软件")) ||
                          sec->nameSc.endsWith(u8("网络")) || sec->nameSc.endsWith(u8("电子")) ||
                          sec->nameSc.endsWith(u8("半导体")) || sec->nameSc.endsWith(u8("智能"));
    if (techName && tech.size() < 30) tech << s;
  }
  _indexConstituents.insert(QStringLiteral("hstech.hk"), tech);

  // Warrants over the largest stocks and the three indexes.
  QList<Word> underlyingNames;
  for (const KnownUnderlying& k : kKnownUnderlyings) {
    if (largest.contains(u8(k.symbol))) {
      _underlyings << u8(k.symbol);
      underlyingNames << k.shortName;
    }
  }
  for (const QString& s : largest) {
    if (_underlyings.size() >= 57) break;
    if (_underlyings.contains(s)) continue;
    const Security* sec = findOwn(s);
    if (!sec) continue;
    _underlyings << s;
    const int k = int(std::find_if(heads.begin(), heads.end(), [&](const Word& w) { return sec->nameSc.startsWith(u8(w.sc)); }) -
                      heads.begin());
    underlyingNames << heads[std::min<int>(k, int(heads.size()) - 1)];
  }
  for (const KnownUnderlying& k : kIndexUnderlyings) {
    _underlyings << u8(k.symbol);
    underlyingNames << k.shortName;
  }
  const auto issuers = book_words::warrantIssuers();
  for (int i = 0; i < int(issuers.size()); ++i) {
    _warrantIssuers << BookOption{QStringLiteral("WI%1").arg(i + 1, 2, 10, QLatin1Char('0')), 0, u8(issuers[i].sc)};
  }
  const auto kinds = book_words::warrantKinds();
  static const char* const types[] = {"DC", "DP", "BU", "BE", "IL"};
  int codes[] = {10000, 20000, 50000, 60000, 47000};
  // Series letters run per short name (underlying, issuer and kind), as the
  // exchange's do: 腾讯东汇购A, 腾讯东汇购B, …
  QHash<QString, int> series;
  for (int i = 0; i < 6000; ++i) {
    // 30 % calls, 20 % puts, 23 % bulls, 20 % bears, 7 % inline.
    const int r = static_cast<int>(d.range(0, 99));
    const int kind = r < 30 ? 0 : r < 50 ? 1 : r < 73 ? 2 : r < 93 ? 3 : 4;
    const int u = i % _underlyings.size();
    const int issuer = static_cast<int>(d.range(0, issuers.size() - 1));
    BookWarrant w;
    w.type = u8(types[kind]);
    w.underlying = _underlyings[u];
    w.issuer = _warrantIssuers[issuer].symbol;
    w.maturity = _hkToday.addDays(static_cast<int>(d.range(30, 730)));
    const int status = static_cast<int>(d.range(0, 99));
    w.status = status < 90 ? QStringLiteral("N") : status < 96 ? QStringLiteral("S") : QStringLiteral("W");
    const double spot = underlyingPrice(w.underlying);
    const double moneyness = 0.7 + d.unit() * 0.6;
    w.strike = std::round(spot * moneyness * 100.0) / 100.0;
    if (kind == 2) w.callPrice = std::round(spot * (0.88 + d.unit() * 0.1) * 100.0) / 100.0;
    if (kind == 3) w.callPrice = std::round(spot * (1.02 + d.unit() * 0.1) * 100.0) / 100.0;
    if (kind == 2 || kind == 3) w.strike = kind == 2 ? w.callPrice * 0.98 : w.callPrice * 1.02;
    if (kind == 4) {
      w.strike = std::round(spot * 0.85 * 100.0) / 100.0;
      w.strikeHigh = std::round(spot * 1.15 * 100.0) / 100.0;
    }
    static const double ratios[] = {1, 5, 10, 50, 100, 1000, 10000};
    w.conversionRatio = w.underlying.startsWith(QLatin1String("HS")) ? 10000 : ratios[d.range(0, 5)];
    w.issueSize = static_cast<qint64>(d.range(10, 300)) * 1'000'000;
    w.outstandingRate = std::round(d.unit() * 9000.0) / 100.0;
    w.impliedVolatility = kind <= 1 ? std::round(d.logRange(15.0, 90.0) * 100.0) / 100.0 : 0;
    const QString yymm = w.maturity.toString(QStringLiteral("yyMM"));
    Named n = join({underlyingNames[u], issuers[issuer], kinds[kind]});
    const int nth = series[n.sc]++;
    QString tag(QChar(char16_t(u'A' + nth % 26)));
    if (nth >= 26) tag.prepend(QChar(char16_t(u'A' + nth / 26 - 1)));
    n.sc += tag;
    n.tc += tag;
    n.pinyin += u' ' + tag;
    n.en = QStringLiteral("%1 %2 %3%4%5").arg(u8(underlyingNames[u].en), u8(issuers[issuer].en), yymm, u8(kinds[kind].en), tag);
    addName(n);
    const double price = kind >= 2 ? d.logRange(0.05, 1.5) : d.logRange(0.02, 2.0);
    BookListing l = listingOf(QStringLiteral("WRNT"));
    l.totalShares = w.issueSize;
    const Security s = security(freeCode(codes[kind]), Exchange::hk, SecurityKind::warrant, n, 10000, 3, price,
                                static_cast<qint64>(d.logRange(1e5, 3e8)));
    w.symbol = s.symbol;
    w.securityAt = _securities.size();
    add(s, l);
    _warrants << w;
  }
  // Exchanges send the status code in either case: one terminated Tencent
  // warrant carries it in lower case.
  for (BookWarrant& w : _warrants) {
    if (w.underlying.compare(QLatin1String("00700.hk"), Qt::CaseInsensitive) == 0 && w.status == u"S") {
      w.status = QStringLiteral("s");
      break;
    }
  }
}

void MarketBook::drawMainland() {
  Draws d(_seed, 0x434e);
  const auto heads = book_words::heads();
  const auto trades = book_words::trades();
  QList<int> combos;
  for (int i = 0; i < int(heads.size() * trades.size()); ++i) combos << i;
  d.shuffle(combos);
  static const char* const sh[] = {"600", "601", "603", "605", "688"};
  static const char* const sz[] = {"000", "001", "002", "003", "300"};
  QStringList shList, szList, gem, smallCaps;
  QList<QPair<double, QString>> byValue;
  for (int i = 0; i < 1800; ++i) {
    const bool isSh = i % 2 == 0;
    const int prefix = (i / 2) % 5;
    const int number = 10 + (i / 10) * 5 + static_cast<int>(d.range(0, 4));
    const QString code = u8(isSh ? sh[prefix] : sz[prefix]) + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    const Named n = join({heads[combos[i] % heads.size()], trades[combos[i] / heads.size()]});
    addName(n);
    BookListing l = listingOf(QStringLiteral("STOCK"));
    l.totalShares = static_cast<qint64>(d.logRange(2e8, 3e10));
    const Security s = security(code, isSh ? Exchange::sh : Exchange::sz, SecurityKind::stock, n, 100, 2, d.logRange(2.0, 300.0),
                                static_cast<qint64>(d.logRange(1e6, 2e8)));
    if (isTaken(s.symbol)) continue;
    add(s, l);
    (isSh ? shList : szList) << s.symbol;
    if (!isSh && prefix == 4) gem << s.symbol;
    if (!isSh && prefix == 2) smallCaps << s.symbol;
    byValue << qMakePair(s.basePrice * double(l.totalShares), s.symbol);
  }
  std::stable_sort(byValue.begin(), byValue.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList largest, largestSh, largestSz;
  for (const auto& [v, s] : byValue) {
    largest << s;
    (s.endsWith(QLatin1String(".sh")) ? largestSh : largestSz) << s;
  }
  const auto addIndex = [&](const char* code, Exchange ex, const char* sc, const char* tc, const char* pinyin, const char* en,
                            double level, const QStringList& members) {
    const Named name{u8(sc), u8(tc), u8(pinyin), u8(en)};
    addName(name);
    add(security(u8(code), ex, SecurityKind::index, name, 1, 2, level, 0),
        listingOf(QStringLiteral("IDX")));
    _indexConstituents.insert(lower(u8(code) + (ex == Exchange::sh ? QStringLiteral(".sh") : QStringLiteral(".sz"))), members);
  };
  _indexConstituents.insert(QStringLiteral("000001.sh"), shList);
  _indexConstituents.insert(QStringLiteral("399001.sz"), largestSz.mid(0, 500));
  addIndex("399006", Exchange::sz, "创业板指", "創業板指", "chuang ye ban zhi", "ChiNext Index", 1'900.0, gem.mid(0, 100));
  addIndex("000300", Exchange::sh, "沪深300", "滬深300", "hu shen 300", "CSI 300 Index", 3'600.0, largest.mid(0, 300));
  addIndex("399005", Exchange::sz, "中小100", "中小100", "zhong xiao 100", "SME 100 Index", 6'100.0, smallCaps.mid(0, 100));
  addIndex("000016", Exchange::sh, "上证50", "上證50", "shang zheng 50", "SSE 50 Index", 2'500.0, largestSh.mid(0, 50));
}

void MarketBook::drawUs() {
  Draws d(_seed, 0x5553);
  const auto heads = book_words::heads();
  const auto trades = book_words::trades();
  QList<int> combos;
  for (int i = 0; i < int(heads.size() * trades.size()); ++i) combos << i;
  d.shuffle(combos);
  const auto ticker = [&](int length) {
    for (;;) {
      QString t;
      for (int k = 0; k < length; ++k) t += QChar(u'A' + static_cast<int>(d.range(0, 25)));
      if (!isTaken(t + QStringLiteral(".us"))) return t;
    }
  };
  for (int i = 0; i < 1600; ++i) {
    const Word& head = heads[combos[i] % heads.size()];
    const Word& trade = trades[combos[i] / heads.size()];
    Named n = join({head, trade});
    n.en += QStringLiteral(" Inc.");
    addName(n);
    BookListing l = listingOf(QStringLiteral("STOCK"));
    l.chinaConcept = i < 250;
    l.totalShares = static_cast<qint64>(d.logRange(5e7, 1e10));
    add(security(ticker(i % 3 == 0 ? 3 : 4), Exchange::us, SecurityKind::stock, n, 1, 2, d.logRange(1.0, 600.0),
                 static_cast<qint64>(d.logRange(1e5, 8e7))), l);
  }
  static const int usTypes[] = {1, 2, 3, 4, 5, 27, 28, 6, 7, 8};
  for (int i = 0; i < 323; ++i) {
    const Word& head = heads[i % heads.size()];
    const Word& theme = book_words::themes()[(i / heads.size() + i) % book_words::themes().size()];
    Named n = join({head, theme}, "ETF");
    if (i == 320) n = Named{u8("道指ETF"), u8("道指ETF"), QStringLiteral("dao zhi ETF"), QStringLiteral("SPDR Dow Jones ETF")};
    if (i == 321) n = Named{u8("纳指100ETF"), u8("納指100ETF"), QStringLiteral("na zhi 100 ETF"), QStringLiteral("Invesco QQQ Trust")};
    if (i == 322) continue;  // "SPY.us" is hand-written
    addName(n);
    const QString code = i == 320 ? QStringLiteral("DIA") : i == 321 ? QStringLiteral("QQQ") : ticker(3);
    BookListing l = listingOf(QStringLiteral("ETF"));
    l.totalShares = static_cast<qint64>(d.logRange(1e6, 1e9));
    const Security s = security(code, Exchange::us, SecurityKind::etf, n, 1, 2, d.logRange(8.0, 500.0),
                                static_cast<qint64>(d.logRange(1e4, 5e7)));
    BookEtf e;
    e.symbol = s.symbol;
    e.usEtfType = usTypes[i % 10];
    e.expenseRate = std::round(d.logRange(0.03, 1.0) * 100.0) / 100.0;
    e.totalAsset = d.logRange(5e6, 4e11);
    add(s, l);
    _etfs << e;
  }
}

// Further US stocks with five-letter tickers and three-part names, drawn from
// their own stream so the book's default populations stay as they are.
void MarketBook::drawTopUp(int listingSize) {
  if (listingSize <= 0) return;
  Draws d(_seed, 0x544f);
  const auto heads = book_words::heads();
  const auto themes = book_words::themes();
  const auto trades = book_words::trades();
  const qsizetype combos = heads.size() * themes.size() * trades.size();
  for (qsizetype i = 0; _handWritten.size() + _securities.size() < listingSize && i < combos; ++i) {
    const qsizetype k = (i * 7919) % combos;  // a prime stride spreads the names over the tables
    Named n = join({heads[k % heads.size()], themes[(k / heads.size()) % themes.size()],
                    trades[k / (heads.size() * themes.size())]});
    n.en += QStringLiteral(" Inc.");
    addName(n);
    QString ticker;
    do {
      ticker.clear();
      for (int c = 0; c < 5; ++c) ticker += QChar(u'A' + static_cast<int>(d.range(0, 25)));
    } while (isTaken(ticker + QStringLiteral(".us")));
    BookListing l = listingOf(QStringLiteral("STOCK"));
    l.totalShares = static_cast<qint64>(d.logRange(5e7, 5e9));
    add(security(ticker, Exchange::us, SecurityKind::stock, n, 1, 2, d.logRange(1.0, 300.0),
                 static_cast<qint64>(d.logRange(1e5, 2e7))), l);
  }
}

void MarketBook::drawPlates() {
  Draws d(_seed, 0x504c);
  const auto trades = book_words::trades();
  const auto themes = book_words::themes();
  struct Plan {
    Exchange market;
    const char* suffix;
    int industries;
    int concepts;
  };
  const Plan plans[] = {{Exchange::hk, "hk", 70, 120}, {Exchange::sh, "sh", 60, 150}, {Exchange::us, "us", 40, 60}};
  for (const Plan& p : plans) {
    QStringList members;
    for (int i = 0; i < _securities.size(); ++i) {
      const Security& s = _securities[i];
      const bool mainland = s.exchange == Exchange::sh || s.exchange == Exchange::sz;
      const bool same = p.market == Exchange::sh ? mainland : s.exchange == p.market;
      const bool equity = _listings[i].type == QLatin1String("EQTY") || _listings[i].type == QLatin1String("STOCK");
      if (same && equity) members << s.symbol;
    }
    for (int isConcept = 0; isConcept < 2; ++isConcept) {
      const int count = isConcept ? p.concepts : p.industries;
      for (int i = 0; i < count; ++i) {
        BookPlate plate;
        plate.market = p.market;
        plate.isConcept = isConcept == 1;
        const Named n = isConcept ? join({themes[i % themes.size()], book_words::conceptTails()[i / themes.size()]})
                                : join({trades[i % trades.size()], book_words::industryTails()[i / trades.size()]});
        addName(n);
        plate.nameSc = n.sc;
        plate.nameTc = n.tc;
        plate.nameEn = n.en;
        const QString prefix = QString::fromLatin1(p.suffix).toUpper() + (isConcept ? u'C' : u'I');
        plate.symbol = QStringLiteral("%1%2.%3").arg(prefix).arg(i + 1, 3, 10, QLatin1Char('0')).arg(QLatin1String(p.suffix));
        // Three Hong Kong industries go by the exchange's bare codes.
        if (p.market == Exchange::hk && !isConcept && i < 3) {
          static const char* const bare[] = {"0000100", "0001400", "0208300"};
          plate.symbol = u8(bare[i]);
        }
        const int size = static_cast<int>(d.range(10, 80));
        const qsizetype start = static_cast<qsizetype>(d.next() % quint64(std::max<qsizetype>(1, members.size() - size)));
        const qsizetype step = 1 + static_cast<qsizetype>(d.range(0, 3));
        for (qsizetype k = 0; plate.constituents.size() < size && k < members.size(); ++k) {
          plate.constituents << members[(start + k * step) % members.size()];
        }
        plate.constituents.removeDuplicates();
        Security s = security(plate.symbol.section(u'.', 0, 0), p.market, SecurityKind::plate, n, 1, 2, d.logRange(800.0, 5000.0),
                              static_cast<qint64>(d.logRange(1e7, 1e9)));
        s.symbol = plate.symbol;
        add(s, listingOf(QStringLiteral("PLATE")));
        _plates << plate;
      }
    }
  }
}

void MarketBook::index() {
  for (int i = 0; i < _etfs.size(); ++i) _etfAt.insert(_etfs[i].symbol.toLower(), i);
  for (int i = 0; i < _warrants.size(); ++i) _warrantAt.insert(_warrants[i].symbol.toLower(), i);
  for (int i = 0; i < _plates.size(); ++i) _plateAt.insert(_plates[i].symbol.toLower(), i);
}

const Security* MarketBook::findOwn(const QString& symbol) const {
  for (const Security& s : _handWritten) {
    if (s.symbol.compare(symbol, Qt::CaseInsensitive) == 0) return &s;
  }
  const auto it = _listingAt.constFind(symbol.toLower());
  return it == _listingAt.cend() ? nullptr : &_securities[*it];
}

double MarketBook::underlyingPrice(const QString& symbol) const {
  if (symbol.startsWith(QLatin1String("HSCEI"))) return 6'200.0;
  if (symbol.startsWith(QLatin1String("HSTECH"))) return 3'800.0;
  const Security* s = findOwn(symbol);
  return s ? double(s->basePrice) / 1000.0 : 100.0;
}

const BookListing* MarketBook::listing(QStringView symbol) const {
  const auto it = _listingAt.constFind(lower(symbol));
  return it == _listingAt.cend() ? nullptr : &_listings[*it];
}

const BookEtf* MarketBook::etf(QStringView symbol) const {
  const auto it = _etfAt.constFind(lower(symbol));
  return it == _etfAt.cend() ? nullptr : &_etfs[*it];
}

const BookWarrant* MarketBook::warrant(QStringView symbol) const {
  const auto it = _warrantAt.constFind(lower(symbol));
  return it == _warrantAt.cend() ? nullptr : &_warrants[*it];
}

const BookPlate* MarketBook::plate(QStringView symbol) const {
  const auto it = _plateAt.constFind(lower(symbol));
  return it == _plateAt.cend() ? nullptr : &_plates[*it];
}

QList<const BookPlate*> MarketBook::plates(Exchange market, bool isConcept) const {
  QList<const BookPlate*> out;
  const bool mainland = market == Exchange::sh || market == Exchange::sz;
  for (const BookPlate& p : _plates) {
    if (p.isConcept == isConcept && (p.market == market || (mainland && p.market == Exchange::sh))) out << &p;
  }
  return out;
}

QStringList MarketBook::constituents(QStringView symbol) const {
  if (const BookPlate* p = plate(symbol)) return p->constituents;
  return _indexConstituents.value(lower(symbol));
}

}  // namespace qorvi::sim

namespace qorvi::sim {

namespace {

struct Session {
  QTimeZone zone;
  QTime open;
  QTime close;
};

Session sessionOf(Exchange ex) {
  if (ex == Exchange::us) return {QTimeZone("America/New_York"), QTime(9, 30), QTime(16, 0)};
  if (ex == Exchange::hk) return {QTimeZone("Asia/Hong_Kong"), QTime(9, 30), QTime(16, 0)};
  return {QTimeZone("Asia/Shanghai"), QTime(9, 30), QTime(15, 0)};
}

QDate tradingDayOnOrBefore(QDate day) {
  while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  return day;
}

// A small swing that repeats within the day, in [-1, 1].
double wobble(quint64 hash, qint64 minute) {
  return std::sin(double(minute) / 7.0 + double(hash % 628) / 100.0) * 0.6 +
         std::sin(double(minute) / 2.3 + double(hash % 314) / 50.0) * 0.4;
}

}  // namespace

BookMoment MarketBook::momentOf(Exchange market, const QDateTime& now) {
  const Session session = sessionOf(market);
  BookMoment m;
  m.local = now.toTimeZone(session.zone);
  m.day = tradingDayOnOrBefore(m.local.date());
  if (m.day == m.local.date() && m.local.time() < session.open) {
    // Before the bell the screens still show the last session's close, its
    // volume and turnover, as the exchange's feed does until the auction.
    m.day = tradingDayOnOrBefore(m.day.addDays(-1));
  } else if (m.day == m.local.date()) {
    const double total = session.open.secsTo(session.close);
    m.part = std::clamp(session.open.secsTo(m.local.time()) / total, 0.0, 1.0);
    m.minute = std::max(0, session.open.secsTo(m.local.time()) / 60);
  }
  return m;
}

namespace {

// What a quote needs of the universe's bars, kept per thread for the day:
// a list of thousands is priced on every request.
struct DayFacts {
  std::optional<DailyBar> bar;
  double preClose = 0;
  double yearAgoClose = 0;
  qint64 totalShares = 0;
  qint64 circulationShares = 0;
};

const DayFacts& dayFacts(const Universe& universe, const Security& s, QDate day) {
  struct Cache {
    quint64 seed = 0;
    QDate day;
    QHash<QString, DayFacts> facts;
  };
  thread_local Cache cache;
  if (cache.seed != universe.seed() || cache.day != day) {
    cache.seed = universe.seed();
    cache.day = day;
    cache.facts.clear();
  }
  auto it = cache.facts.find(s.symbol);
  if (it == cache.facts.end()) {
    DayFacts f;
    f.bar = universe.bar(s.symbol, day);
    const auto prev = universe.bar(s.symbol, tradingDayOnOrBefore(day.addDays(-1)));
    f.preClose = prev ? double(prev->close) / 1000.0 : (f.bar ? double(f.bar->open) / 1000.0 : 0);
    const auto yearAgo = universe.bar(s.symbol, tradingDayOnOrBefore(day.addYears(-1)));
    f.yearAgoClose = yearAgo ? double(yearAgo->close) / 1000.0 : 0;
    const quint64 h = textHash(s.symbol);
    const BookListing* listing = universe.book().listing(s.symbol);
    if (listing && listing->totalShares > 0) {
      f.totalShares = listing->totalShares;
      f.circulationShares = listing->circulationShares > 0 ? listing->circulationShares : listing->totalShares;
    } else {
      f.totalShares = s.baseVolume > 0 ? s.baseVolume * (120 + static_cast<qint64>(h % 300)) : 0;
      f.circulationShares = f.totalShares * (60 + static_cast<qint64>((h >> 8) % 41)) / 100;
    }
    it = cache.facts.insert(s.symbol, f);
  }
  return *it;
}

}  // namespace

BookQuote MarketBook::quote(const Universe& universe, const Security& s, const BookMoment& m) {
  const double f = m.part;
  const qint64 minute = m.minute;
  const DayFacts& facts = dayFacts(universe, s, m.day);
  const auto& bar = facts.bar;
  BookQuote q;
  q.time = m.local;
  if (!bar) return q;
  const quint64 h = textHash(s.symbol);
  const double open = double(bar->open) / 1000.0, close = double(bar->close) / 1000.0;
  const double high = double(bar->high) / 1000.0, low = double(bar->low) / 1000.0;
  // Traded prices sit on the exchange's price grid, as an order at them must.
  const auto onGrid = [&](double price) { return double(Universe::onTick(s, price * 1000.0)) / 1000.0; };
  const auto lastAt = [&](double part, qint64 m) {
    const double path = open + (close - open) * part;
    const double swing = (high - low) * 0.2 * wobble(h, m) * (part > 0 && part < 1 ? 1.0 : 0.0);
    return std::clamp(onGrid(path + swing), low, high);
  };
  q.open = open;
  q.last = lastAt(f, minute);
  q.preClose = facts.preClose;
  q.high = std::max({open, q.last, onGrid(open + (high - open) * std::min(1.0, f * 1.5))});
  q.low = std::min({open, q.last, onGrid(open - (open - low) * std::min(1.0, f * 1.5))});
  q.volume = static_cast<qint64>(double(bar->volume) * f);
  q.avgPrice = (q.open + q.last + q.high + q.low) / 4.0;
  q.amount = double(q.volume) * q.avgPrice;
  q.change = q.last - q.preClose;
  q.changeRate = q.preClose == 0 ? 0 : q.change / q.preClose * 100.0;
  q.amplitude = q.preClose == 0 ? 0 : (q.high - q.low) / q.preClose * 100.0;
  const double before = lastAt(std::max(0.0, f - 5.0 / 390.0), std::max<qint64>(0, minute - 5));
  q.min5ChangeRate = before == 0 ? 0 : (q.last - before) / before * 100.0;
  const double base = double(s.basePrice) / 1000.0;
  q.week52High = std::max(q.high, base * (1.18 + double(h % 20) / 100.0));
  q.week52Low = std::min(q.low, base * (0.82 - double(h % 20) / 100.0));
  q.yearChangeRate = facts.yearAgoClose > 0 ? (q.last - facts.yearAgoClose) / facts.yearAgoClose * 100.0 : 0;
  q.totalShares = facts.totalShares;
  q.circulationShares = facts.circulationShares;
  q.totalMarketValue = q.last * double(q.totalShares);
  q.circulationMarketValue = q.last * double(q.circulationShares);
  q.turnoverRate = q.circulationShares ? double(q.volume) / double(q.circulationShares) * 100.0 : 0;
  const double eps = base * (0.02 + double((h >> 16) % 150) / 1000.0) * ((h >> 24) % 9 == 0 ? -1.0 : 1.0);
  q.perTtm = eps == 0 ? 0 : q.last / eps;
  q.perLyr = eps == 0 ? 0 : q.last / (eps * 0.92);
  q.pbr = q.last / (base * (0.3 + double((h >> 32) % 300) / 100.0));
  q.volumeRate = f > 0 && s.baseVolume > 0 ? double(q.volume) / (double(s.baseVolume) * f) : 0;
  q.bidAskRate = 100.0 * wobble(h >> 4, minute / 3);
  return q;
}

}  // namespace qorvi::sim
