#include "simulator/market_tab_listings.h"

#include "simulator/market_book.h"
#include "simulator/well_known_listings.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace {

struct Listing {
  const char* code;
  Exchange exchange;
  const char* sc;
  const char* tc;
  const char* en;
  int lot;
  qint64 price;   // thousandths
  qint64 volume;  // shares a day
  const char* initials;  // of the simplified name's pinyin, for the search
};

using E = Exchange;

// clang-format off
// H shares the other tables lack; 00939, 01398, 02318 and 01211 are there already.
const Listing kHShares[] = {
    {"03988", E::hk, "中国银行", "中國銀行", "BANK OF CHINA", 1000, 3'620, 280'000'000, "zgyh"},
    {"03968", E::hk, "招商银行", "招商銀行", "CM BANK", 500, 36'150, 20'000'000, "zsyh"},
    {"00857", E::hk, "中国石油股份", "中國石油股份", "PETROCHINA", 2000, 5'870, 180'000'000, "zgsygf"},
    {"00386", E::hk, "中国石油化工股份", "中國石油化工股份", "SINOPEC CORP", 2000, 4'310, 150'000'000, "zgsyhggf"},
    {"00728", E::hk, "中国电信", "中國電信", "CHINA TELECOM", 2000, 4'560, 90'000'000, "zgdx"},
    {"02628", E::hk, "中国人寿", "中國人壽", "CHINA LIFE", 1000, 11'840, 60'000'000, "zgrs"},
    {"01088", E::hk, "中国神华", "中國神華", "CHINA SHENHUA", 500, 31'250, 18'000'000, "zgsh"},
    {"00914", E::hk, "海螺水泥", "海螺水泥", "CONCH CEMENT", 500, 19'020, 12'000'000, "hlsn"},
    {"02333", E::hk, "长城汽车", "長城汽車", "GREATWALL MOTOR", 500, 12'560, 25'000'000, "ccqc"},
    {"06030", E::hk, "中信证券", "中信證券", "CITIC SEC", 500, 18'340, 22'000'000, "zxzq"},
    {"01658", E::hk, "邮储银行", "郵儲銀行", "PSBC", 1000, 4'620, 60'000'000, "ycyh"},
    {"03328", E::hk, "交通银行", "交通銀行", "BANKCOMM", 1000, 5'830, 55'000'000, "jtyh"},
    {"01288", E::hk, "农业银行", "農業銀行", "ABC", 1000, 3'910, 200'000'000, "nyyh"},
    {"00998", E::hk, "中信银行", "中信銀行", "CITIC BANK", 1000, 5'510, 40'000'000, "zxyh"},
    {"02202", E::hk, "万科企业", "萬科企業", "CHINA VANKE", 100, 4'520, 45'000'000, "wkqy"},
    {"00753", E::hk, "中国国航", "中國國航", "AIR CHINA", 2000, 4'630, 30'000'000, "zggh"},
    {"00390", E::hk, "中国中铁", "中國中鐵", "CHINA RAILWAY", 1000, 4'210, 35'000'000, "zgzt"},
    {"01186", E::hk, "中国铁建", "中國鐵建", "CHINA RAIL CONS", 500, 5'140, 20'000'000, "zgtj"},
    {"01800", E::hk, "中国交通建设", "中國交通建設", "CHINA COMM CONS", 1000, 4'730, 28'000'000, "zgjtjs"},
    {"00168", E::hk, "青岛啤酒股份", "青島啤酒股份", "TSINGTAO BREW", 2000, 55'300, 4'000'000, "qdpjgf"},
    {"02196", E::hk, "复星医药", "復星醫藥", "FOSUN PHARMA", 500, 16'120, 9'000'000, "fxyy"},
    {"02899", E::hk, "紫金矿业", "紫金礦業", "ZIJIN MINING", 2000, 15'080, 70'000'000, "zjky"},
    {"00347", E::hk, "鞍钢股份", "鞍鋼股份", "ANGANG STEEL", 2000, 1'620, 20'000'000, "agfg"},
    {"01339", E::hk, "中国人民保险集团", "中國人民保險集團", "PICC GROUP", 1000, 3'580, 50'000'000, "zgrmbxjt"},
    {"00902", E::hk, "华能国际电力股份", "華能國際電力股份", "HUANENG POWER", 2000, 4'280, 30'000'000, "hngjdlgf"},
    {"03993", E::hk, "洛阳钼业", "洛陽鉬業", "CMOC", 3000, 6'240, 60'000'000, "lymy"},
};

// A shares: the A legs the hand-written table lacks, then the Shenzhen and
// ChiNext names of the northbound list.
const Listing kAShares[] = {
    {"601939", E::sh, "建设银行", "建設銀行", "China Construction Bank", 100, 7'040, 90'000'000, "jsyh"},
    {"601398", E::sh, "工商银行", "工商銀行", "ICBC", 100, 6'020, 200'000'000, "gsyh"},
    {"601988", E::sh, "中国银行", "中國銀行", "Bank of China", 100, 4'610, 180'000'000, "zgyh"},
    {"601857", E::sh, "中国石油", "中國石油", "PetroChina", 100, 8'510, 80'000'000, "zgsy"},
    {"600028", E::sh, "中国石化", "中國石化", "Sinopec", 100, 6'030, 90'000'000, "zgsh"},
    {"601728", E::sh, "中国电信", "中國電信", "China Telecom", 100, 6'320, 60'000'000, "zgdx"},
    {"601628", E::sh, "中国人寿", "中國人壽", "China Life Insurance", 100, 36'150, 12'000'000, "zgrs"},
    {"601088", E::sh, "中国神华", "中國神華", "China Shenhua Energy", 100, 38'420, 15'000'000, "zgsh"},
    {"600585", E::sh, "海螺水泥", "海螺水泥", "Anhui Conch Cement", 100, 23'150, 14'000'000, "hlsn"},
    {"002594", E::sz, "比亚迪", "比亞迪", "BYD", 100, 241'300, 9'000'000, "byd"},
    {"601633", E::sh, "长城汽车", "長城汽車", "Great Wall Motor", 100, 24'080, 20'000'000, "ccqc"},
    {"600030", E::sh, "中信证券", "中信證券", "CITIC Securities", 100, 24'360, 60'000'000, "zxzq"},
    {"601658", E::sh, "邮储银行", "郵儲銀行", "Postal Savings Bank", 100, 5'210, 70'000'000, "ycyh"},
    {"601328", E::sh, "交通银行", "交通銀行", "Bank of Communications", 100, 7'020, 65'000'000, "jtyh"},
    {"601288", E::sh, "农业银行", "農業銀行", "Agricultural Bank of China", 100, 4'920, 220'000'000, "nyyh"},
    {"601998", E::sh, "中信银行", "中信銀行", "China CITIC Bank", 100, 7'130, 30'000'000, "zxyh"},
    {"000002", E::sz, "万科A", "萬科A", "China Vanke", 100, 6'840, 90'000'000, "wka"},
    {"601111", E::sh, "中国国航", "中國國航", "Air China", 100, 7'310, 40'000'000, "zggh"},
    {"601390", E::sh, "中国中铁", "中國中鐵", "China Railway Group", 100, 5'820, 50'000'000, "zgzt"},
    {"601186", E::sh, "中国铁建", "中國鐵建", "China Railway Construction", 100, 7'420, 30'000'000, "zgtj"},
    {"601800", E::sh, "中国交建", "中國交建", "China Communications Construction", 100, 8'910, 25'000'000, "zgjj"},
    {"600600", E::sh, "青岛啤酒", "青島啤酒", "Tsingtao Brewery", 100, 70'120, 5'000'000, "qdpj"},
    {"600196", E::sh, "复星医药", "復星醫藥", "Fosun Pharma", 100, 24'030, 12'000'000, "fxyy"},
    {"601899", E::sh, "紫金矿业", "紫金礦業", "Zijin Mining", 100, 17'260, 150'000'000, "zjky"},
    {"000898", E::sz, "鞍钢股份", "鞍鋼股份", "Angang Steel", 100, 2'310, 40'000'000, "agfg"},
    {"601319", E::sh, "中国人保", "中國人保", "PICC", 100, 6'210, 35'000'000, "zgrb"},
    {"600011", E::sh, "华能国际", "華能國際", "Huaneng Power", 100, 6'940, 30'000'000, "hngj"},
    {"603993", E::sh, "洛阳钼业", "洛陽鉬業", "CMOC Group", 100, 7'560, 120'000'000, "lymy"},
    {"000333", E::sz, "美的集团", "美的集團", "Midea Group", 100, 72'450, 20'000'000, "mdjt"},
    {"000651", E::sz, "格力电器", "格力電器", "Gree Electric", 100, 40'120, 25'000'000, "gldq"},
    {"002415", E::sz, "海康威视", "海康威視", "Hikvision", 100, 30'180, 30'000'000, "hkws"},
    {"300059", E::sz, "东方财富", "東方財富", "East Money", 100, 22'050, 150'000'000, "dfcf"},
    {"300760", E::sz, "迈瑞医疗", "邁瑞醫療", "Mindray", 100, 262'400, 4'000'000, "mryl"},
    {"300124", E::sz, "汇川技术", "匯川技術", "Inovance", 100, 60'350, 12'000'000, "hcjs"},
    {"002475", E::sz, "立讯精密", "立訊精密", "Luxshare", 100, 36'420, 40'000'000, "lxjm"},
    {"000725", E::sz, "京东方A", "京東方A", "BOE Technology", 100, 4'230, 400'000'000, "jdfa"},
    {"300015", E::sz, "爱尔眼科", "愛爾眼科", "Aier Eye Hospital", 100, 13'120, 60'000'000, "aeyk"},
    {"002714", E::sz, "牧原股份", "牧原股份", "Muyuan Foods", 100, 40'560, 18'000'000, "mygf"},
    {"300274", E::sz, "阳光电源", "陽光電源", "Sungrow Power", 100, 80'240, 20'000'000, "ygdy"},
};

// Hong Kong shares listed within the last sixty trading days.
const Listing kNewListings[] = {
    {"02097", E::hk, "蜜雪集团", "蜜雪集團", "MIXUE GROUP", 100, 418'600, 3'000'000, "mxjt"},
    {"06613", E::hk, "蓝思科技", "藍思科技", "LENS", 100, 20'150, 15'000'000, "lskj"},
    {"03750", E::hk, "宁德时代", "寧德時代", "CATL", 20, 216'400, 8'000'000, "ndsd"},
    {"01276", E::hk, "恒瑞医药", "恒瑞醫藥", "HENGRUI PHARMA", 200, 60'250, 9'000'000, "hryy"},
    {"03288", E::hk, "海天味业", "海天味業", "HAITIAN FLAVOUR", 200, 38'100, 6'000'000, "htwy"},
    {"02050", E::hk, "三花智控", "三花智控", "SANHUA", 200, 25'300, 10'000'000, "shzk"},
    {"09660", E::hk, "地平线机器人-W", "地平線機器人-W", "HORIZONROBOT-W", 600, 6'520, 120'000'000, "dpxjqr"},
    {"02589", E::hk, "沪上阿姨", "滬上阿姨", "HUSHANG AYI", 100, 120'400, 1'500'000, "hsay"},
};

const char* const kPairs[][2] = {
    {"00939.hk", "601939.sh"}, {"01398.hk", "601398.sh"}, {"03988.hk", "601988.sh"}, {"02318.hk", "601318.sh"},
    {"03968.hk", "600036.sh"}, {"00857.hk", "601857.sh"}, {"00386.hk", "600028.sh"}, {"00728.hk", "601728.sh"},
    {"02628.hk", "601628.sh"}, {"01088.hk", "601088.sh"}, {"00914.hk", "600585.sh"}, {"01211.hk", "002594.sz"},
    {"02333.hk", "601633.sh"}, {"06030.hk", "600030.sh"}, {"01658.hk", "601658.sh"}, {"03328.hk", "601328.sh"},
    {"01288.hk", "601288.sh"}, {"00998.hk", "601998.sh"}, {"02202.hk", "000002.sz"}, {"00753.hk", "601111.sh"},
    {"00390.hk", "601390.sh"}, {"01186.hk", "601186.sh"}, {"01800.hk", "601800.sh"}, {"00168.hk", "600600.sh"},
    {"02196.hk", "600196.sh"}, {"02899.hk", "601899.sh"}, {"00347.hk", "000898.sz"}, {"01339.hk", "601319.sh"},
    {"00902.hk", "600011.sh"}, {"03993.hk", "603993.sh"}, {"03750.hk", "300750.sz"},
};

// The Hong Kong large caps of the southbound list beside the H shares.
const char* const kSouthboundLargeCaps[] = {
    "00700.hk", "09988.hk", "00005.hk", "03690.hk", "01810.hk", "00941.hk", "00981.hk",
    "00388.hk", "00883.hk", "01024.hk", "09618.hk", "02020.hk", "01299.hk", "02269.hk", "02382.hk",
};
// The A shares of the northbound list beside the A legs.
const char* const kNorthboundOthers[] = {
    "600519.sh", "000001.sz", "000858.sz", "000333.sz", "000651.sz", "002415.sz", "300059.sz",
    "300760.sz", "300124.sz", "002475.sz", "000725.sz", "300015.sz", "002714.sz", "300274.sz",
};

// Days before today (in trading days) each new listing came to market, its
// first-day move and the offer's figures.
struct Offer {
  int daysAgo;
  double firstDayChangeRate;
  double oneLotSuccRate;
  int applyLotsFor1Lot;
  double subMultiple;
};
const Offer kOffers[] = {
    {3, 43.2, 12.5, 40, 5258.3}, {9, -6.4, 100.0, 1, 0.8},   {14, 16.4, 35.0, 8, 151.2},
    {21, 25.2, 18.0, 20, 212.6}, {30, 1.2, 60.0, 2, 6.3},    {38, -2.5, 80.0, 1, 3.1},
    {47, 33.9, 8.5, 100, 1003.2}, {57, 58.6, 10.0, 60, 3364.5},
};
// clang-format on

QString suffixOf(Exchange e) {
  switch (e) {
    case Exchange::hk: return QStringLiteral(".hk");
    case Exchange::sh: return QStringLiteral(".sh");
    case Exchange::sz: return QStringLiteral(".sz");
    case Exchange::us: return QStringLiteral(".us");
  }
  return QStringLiteral(".hk");
}

Security securityOf(const Listing& k) {
  Security s;
  s.code = QString::fromUtf8(k.code);
  s.symbol = s.code + suffixOf(k.exchange);
  s.exchange = k.exchange;
  s.kind = SecurityKind::stock;
  s.nameSc = QString::fromUtf8(k.sc);
  s.nameTc = QString::fromUtf8(k.tc);
  s.nameEn = QString::fromUtf8(k.en);
  s.currency = k.exchange == Exchange::hk ? QStringLiteral("HKD") : QStringLiteral("CNY");
  s.lotSize = k.lot;
  s.decimals = k.exchange == Exchange::hk ? 3 : 2;
  s.basePrice = k.price;
  s.baseVolume = k.volume;
  return s;
}

}  // namespace

void addMarketTabListings(QList<Security>& securities, const MarketBook& book) {
  QHash<QString, qsizetype> at;
  for (qsizetype i = 0; i < securities.size(); ++i) at.insert(securities[i].symbol.toLower(), i);
  QSet<QString> underlyings;
  for (const QString& s : book.warrantUnderlyings()) underlyings.insert(s.toLower());
  const auto apply = [&](const Listing& k) {
    const Security s = securityOf(k);
    const auto it = at.constFind(s.symbol.toLower());
    if (it == at.constEnd()) {
      at.insert(s.symbol.toLower(), securities.size());
      securities << s;
      return;
    }
    // The book drew this code: the real name, and the real price level where
    // no warrant's strike was drawn from the book's price.
    Security& drawn = securities[*it];
    drawn.nameSc = s.nameSc;
    drawn.nameTc = s.nameTc;
    drawn.nameEn = s.nameEn;
    if (!underlyings.contains(s.symbol.toLower())) {
      drawn.lotSize = s.lotSize;
      drawn.basePrice = s.basePrice;
      drawn.baseVolume = s.baseVolume;
    }
  };
  for (const Listing& k : kHShares) apply(k);
  for (const Listing& k : kAShares) apply(k);
  for (const Listing& k : kNewListings) apply(k);
}

const QHash<QString, QString>& marketTabInitials() {
  static const QHash<QString, QString> initials = [] {
    QHash<QString, QString> out;
    const auto add = [&](const auto& table) {
      for (const Listing& k : table) out.insert(QString::fromUtf8(k.code) + suffixOf(k.exchange), QString::fromLatin1(k.initials));
    };
    add(kHShares);
    add(kAShares);
    add(kNewListings);
    return out;
  }();
  return initials;
}

const QList<AhPair>& ahPairs() {
  static const QList<AhPair> pairs = [] {
    QList<AhPair> out;
    for (const auto& p : kPairs) out << AhPair{QString::fromLatin1(p[0]), QString::fromLatin1(p[1])};
    return out;
  }();
  return pairs;
}

const QStringList& connectEligible(bool southbound) {
  static const QStringList south = [] {
    QStringList out;
    for (const auto& p : kPairs) {
      if (QLatin1String(p[0]) != QLatin1String("03750.hk")) out << QString::fromLatin1(p[0]);
    }
    for (const char* s : kSouthboundLargeCaps) out << QString::fromLatin1(s);
    return out;
  }();
  static const QStringList north = [] {
    QStringList out;
    for (const auto& p : kPairs) {
      if (QLatin1String(p[1]) != QLatin1String("300750.sz")) out << QString::fromLatin1(p[1]);
    }
    for (const char* s : kNorthboundOthers) out << QString::fromLatin1(s);
    out << QStringLiteral("300750.sz");
    return out;
  }();
  return southbound ? south : north;
}

QList<NewListing> newListings(QDate hkToday) {
  QList<NewListing> out;
  for (int i = 0; i < int(std::size(kNewListings)); ++i) {
    const Offer& o = kOffers[i];
    QDate day = hkToday;
    while (!Universe::isTradingDay(day)) day = day.addDays(-1);
    for (int n = 0; n < o.daysAgo; ++n) {
      day = day.addDays(-1);
      while (!Universe::isTradingDay(day)) day = day.addDays(-1);
    }
    NewListing l;
    l.symbol = QString::fromUtf8(kNewListings[i].code) + suffixOf(kNewListings[i].exchange);
    l.listingDate = day;
    l.firstDayChangeRate = o.firstDayChangeRate;
    l.oneLotSuccRate = o.oneLotSuccRate;
    l.applyLotsFor1Lot = o.applyLotsFor1Lot;
    l.subMultiple = o.subMultiple;
    out << l;
  }
  return out;
}

namespace {

QDate tradingDaysBefore(QDate hkToday, int daysAgo) {
  QDate day = hkToday;
  while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  for (int n = 0; n < daysAgo; ++n) {
    day = day.addDays(-1);
    while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  }
  return day;
}

quint64 spread(quint64 x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// In [0, 1), fixed by the symbol and the salt.
double drawOf(const QString& symbol, quint64 salt) {
  return double(spread(qHash(symbol, 0) ^ (salt * 0x100000001b3ULL)) >> 11) / double(1ULL << 53);
}

// The book's plain main-board equities, one in so many, so the older
// listings spread over the whole code range: no warrant underlying, no
// index or connect name, nothing hand-written.
QStringList olderIpoSymbols(const Universe& universe) {
  QSet<QString> taken;
  for (const Listing& k : kNewListings) taken.insert(QString::fromUtf8(k.code) + suffixOf(k.exchange));
  for (const QString& s : universe.book().warrantUnderlyings()) taken.insert(s.toLower());
  for (const QString& s : universe.book().constituents(u"HSI.HK")) taken.insert(s.toLower());
  for (const QString& s : connectEligible(true)) taken.insert(s.toLower());
  QStringList candidates;
  for (const Security& s : universe.securities(Exchange::hk)) {
    const BookListing* l = universe.book().listing(s.symbol);
    if (s.kind != SecurityKind::stock || !l || l->type != u"EQTY" || l->board != u"MAIN") continue;
    if (taken.contains(s.symbol.toLower()) || wellKnownFacts().contains(s.symbol.toLower())) continue;
    candidates << s.symbol;
  }
  const int wanted = kIpoListingCount - int(std::size(kNewListings));
  QStringList out;
  const qsizetype step = std::max<qsizetype>(1, candidates.size() / wanted);
  for (qsizetype i = 0; i < candidates.size() && out.size() < wanted; i += step) out << candidates[i];
  return out;
}

// Chosen once per universe (seed and size): simulators of a process share them.
const QStringList& olderIpoSymbolsOf(const Universe& universe) {
  static QMutex lock;
  static QHash<quint64, QStringList> chosen;
  const quint64 key = universe.seed() ^ (quint64(universe.securities().size()) << 40);
  const QMutexLocker locked(&lock);
  auto it = chosen.find(key);
  if (it == chosen.end()) it = chosen.insert(key, olderIpoSymbols(universe));
  return *it;
}

}  // namespace

QList<NewListing> ipoListings(const Universe& universe, QDate hkToday) {
  QList<NewListing> out = newListings(hkToday);
  const QStringList& older = olderIpoSymbolsOf(universe);
  int daysAgo = 57;
  for (qsizetype i = 0; i < older.size(); ++i) {
    const QString& symbol = older[i];
    daysAgo += 3 + int(drawOf(symbol, 1) * 3);
    NewListing l;
    l.symbol = symbol;
    l.listingDate = tradingDaysBefore(hkToday, daysAgo);
    // Most new issues open higher; about one in four breaks its issue price.
    const double move = drawOf(symbol, 2);
    l.firstDayChangeRate = std::round((move < 0.25 ? -30.0 * (0.25 - move) / 0.25 : 160.0 * (move - 0.25) * (move - 0.25)) * 10) / 10;
    l.oneLotSuccRate = std::round((3.0 + 97.0 * drawOf(symbol, 3)) * 10) / 10;
    l.applyLotsFor1Lot = std::max(1, int(std::round(100.0 / l.oneLotSuccRate)));
    l.subMultiple = std::round(std::pow(10.0, 3.6 * drawOf(symbol, 4)) * 10) / 10;
    out << l;
  }
  return out;
}

std::optional<NewListing> ipoListing(const Universe& universe, QStringView symbol, QDate hkToday) {
  const bool known = isNewListing(symbol) || olderIpoSymbolsOf(universe).contains(symbol.toString(), Qt::CaseInsensitive);
  if (!known) return std::nullopt;
  for (const NewListing& l : ipoListings(universe, hkToday)) {
    if (symbol.compare(l.symbol, Qt::CaseInsensitive) == 0) return l;
  }
  return std::nullopt;
}

bool isNewListing(QStringView symbol) {
  for (const Listing& k : kNewListings) {
    if (symbol.compare(QString::fromUtf8(k.code) + suffixOf(k.exchange), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace qorvi::sim
