#include "simulator/well_known_listings.h"

#include <QSet>

namespace qorvi::sim {

namespace {

struct Known {
  const char* code;
  Exchange exchange;
  SecurityKind kind;
  const char* sc;
  const char* tc;
  const char* en;
  const char* initials;
  const char* secType;
  const char* subSecType;
  const char* status;
  int lot;
  qint64 basePrice;  // thousandths
  qint64 volume;
};

using E = Exchange;
using K = SecurityKind;

// clang-format off
const Known kKnown[] = {
    {"01299", E::hk, K::stock, "友邦保险", "友邦保險", "AIA", "ybbx", "", "", "", 200, 58'300, 25'000'000},
    {"00939", E::hk, K::stock, "建设银行", "建設銀行", "CCB", "jsyh", "", "", "", 1000, 5'120, 300'000'000},
    {"01398", E::hk, K::stock, "工商银行", "工商銀行", "ICBC", "gsyh", "", "", "", 1000, 4'350, 250'000'000},
    {"00883", E::hk, K::stock, "中国海洋石油", "中國海洋石油", "CNOOC", "zghysy", "", "", "", 1000, 17'900, 60'000'000},
    {"00027", E::hk, K::stock, "银河娱乐", "銀河娛樂", "GALAXY ENT", "yhyl", "", "", "", 1000, 36'450, 15'000'000},
    {"02020", E::hk, K::stock, "安踏体育", "安踏體育", "ANTA SPORTS", "atty", "", "", "", 200, 82'100, 9'000'000},
    {"09618", E::hk, K::stock, "京东集团-SW", "京東集團-SW", "JD-SW", "jdjt", "", "", "", 50, 132'600, 14'000'000},
    {"02269", E::hk, K::stock, "药明生物", "藥明生物", "WUXI BIO", "ymsw", "", "", "", 500, 16'840, 40'000'000},
    {"00016", E::hk, K::stock, "新鸿基地产", "新鴻基地產", "SHK PPT", "xhjdc", "", "", "", 500, 85'250, 4'000'000},
    {"00011", E::hk, K::stock, "恒生银行", "恒生銀行", "HANG SENG BANK", "hsyh", "", "", "", 100, 97'700, 3'000'000},
    {"00001", E::hk, K::stock, "长和", "長和", "CKH HOLDINGS", "ch", "", "", "", 500, 41'050, 8'000'000},
    // A Shanghai B share, quoted in US dollars.
    {"900901", E::sh, K::stock, "云赛B股", "雲賽B股", "INESA B", "ysbg", "1", "102", "", 1000, 312, 2'000'000},
    // The renminbi counter of Tencent; the A share of INESA's B share; Tencent's
    // ADR, traded over the counter (premium_book.h).
    {"80700", E::hk, K::stock, "腾讯控股-R", "騰訊控股-R", "TENCENT-R", "txkgr", "", "", "", 100, 296'400, 400'000},
    {"600602", E::sh, K::stock, "云赛智联", "雲賽智聯", "INESA Intelligent Tech", "yszl", "", "", "", 100, 10'250, 18'000'000},
    {"TCEHY", E::us, K::stock, "腾讯控股ADR", "騰訊控股ADR", "Tencent Holdings ADR", "txkgadr", "", "", "", 1, 41'150, 1'800'000},
    // Hong Kong government bonds.
    {"04246", E::hk, K::stock, "港府绿债2027", "港府綠債2027", "HKGB GREEN 2027", "gflz", "2", "201", "", 10, 99'850, 20'000},
    {"04252", E::hk, K::stock, "港府通胀债2029", "港府通脹債2029", "HKGB iBOND 2029", "gftzz", "2", "201", "", 10, 100'320, 35'000},
    // In their offering: listed on the search, no trading yet.
    {"02590", E::hk, K::stock, "极智嘉-W", "極智嘉-W", "GEEK+-W", "jzj", "", "", "IPO", 100, 16'800, 0},
    {"02595", E::hk, K::stock, "劲方医药-B", "勁方醫藥-B", "GENFLEET-B", "jfyy", "", "", "IPO", 500, 19'150, 0},
    {"06681", E::hk, K::stock, "脑动极光-B", "腦動極光-B", "NAOLUX-B", "ndjg", "", "", "IPO", 1000, 8'960, 0},
    // The IPO book's offers (ipo_book.h), at their top prices.
    {"02476", E::hk, K::stock, "祥云科技", "祥雲科技", "XIANGYUN TECH", "xykj", "", "", "IPO", 1000, 3'500, 0},
    {"09860", E::hk, K::stock, "明川医疗-B", "明川醫療-B", "MINGCHUAN MED-B", "mcyl", "", "", "IPO", 500, 18'600, 0},
    {"01519", E::hk, K::stock, "途安物流", "途安物流", "TUAN LOGISTICS", "tawl", "", "", "IPO", 500, 6'200, 0},
};

// The hand-written securities' initials.
const std::pair<const char*, const char*> kHandWrittenInitials[] = {
    {"00700.hk", "txkg"}, {"09988.hk", "albb"}, {"00005.hk", "hfkg"}, {"03690.hk", "mt"}, {"01810.hk", "xmjt"},
    {"00941.hk", "zgyd"}, {"02318.hk", "zgpa"}, {"02800.hk", "yfjj"}, {"hsi.hk", "hszs"}, {"600519.sh", "gzmt"},
    {"601318.sh", "zgpa"}, {"600036.sh", "zsyh"}, {"000001.sh", "szzs"}, {"000001.sz", "payh"}, {"000858.sz", "wly"},
    {"300750.sz", "ndsd"}, {"399001.sz", "szcz"}, {"aapl.us", "pg"}, {"msft.us", "wr"}, {"tsla.us", "tsl"},
    {"nvda.us", "ywd"}, {"baba.us", "albb"}, {"spy.us", "bp500etf"}, {".dji.us", "dqszs"}, {"00981.hk", "zxgj"},
    {"00388.hk", "xgjys"}, {"09626.hk", "blbl"}, {"01211.hk", "bydgf"}, {"02382.hk", "sygxkj"}, {"01024.hk", "ks"},
    {"09633.hk", "nfsq"}, {"82318.hk", "zgpa"}, {"200596.sz", "gjgb"}, {"muln.us", "mlqc"},
    {"00000.hk", "kwzq"},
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

}  // namespace

void addWellKnownListings(QList<Security>& securities) {
  QHash<QString, qsizetype> at;
  for (qsizetype i = 0; i < securities.size(); ++i) at.insert(securities[i].symbol.toLower(), i);
  for (const Known& k : kKnown) {
    Security s;
    s.code = QString::fromUtf8(k.code);
    s.symbol = s.code + suffixOf(k.exchange);
    s.exchange = k.exchange;
    s.kind = k.kind;
    s.nameSc = QString::fromUtf8(k.sc);
    s.nameTc = QString::fromUtf8(k.tc);
    s.nameEn = QString::fromUtf8(k.en);
    s.currency = k.exchange == Exchange::hk ? QStringLiteral("HKD") : k.exchange == Exchange::us ? QStringLiteral("USD")
                                                                                                 : QStringLiteral("CNY");
    if (QLatin1String(k.subSecType) == QLatin1String("102")) s.currency = QStringLiteral("USD");
    // A renminbi counter in Hong Kong.
    if (k.exchange == Exchange::hk && QLatin1String(k.code).startsWith(QLatin1Char('8'))) s.currency = QStringLiteral("CNY");
    s.lotSize = k.lot;
    // Three places in Hong Kong and for Shanghai's dollar B shares; elsewhere a cent.
    s.decimals = k.exchange == Exchange::hk || (k.exchange == Exchange::sh && s.currency == QLatin1String("USD")) ? 3 : 2;
    s.basePrice = k.basePrice;
    s.baseVolume = k.volume;
    const auto it = at.constFind(s.symbol.toLower());
    if (it != at.constEnd()) {
      // The book drew a name for this code; the well-known one replaces it.
      Security& drawn = securities[*it];
      drawn.nameSc = s.nameSc;
      drawn.nameTc = s.nameTc;
      drawn.nameEn = s.nameEn;
      // A code in its offering is not traded yet: its lot and offer price.
      if (QLatin1String(k.status) == QLatin1String("IPO")) {
        drawn.lotSize = s.lotSize;
        drawn.basePrice = s.basePrice;
        drawn.baseVolume = s.baseVolume;
      }
    } else {
      at.insert(s.symbol.toLower(), securities.size());
      securities << s;
    }
  }
}

const QHash<QString, ListingFacts>& wellKnownFacts() {
  static const QHash<QString, ListingFacts> facts = [] {
    QHash<QString, ListingFacts> out;
    for (const auto& [symbol, initials] : kHandWrittenInitials) {
      out.insert(QString::fromUtf8(symbol), ListingFacts{QString::fromUtf8(initials), {}, {}, {}});
    }
    for (const Known& k : kKnown) {
      out.insert(QString::fromUtf8(k.code).toLower() + suffixOf(k.exchange),
                 ListingFacts{QString::fromUtf8(k.initials), QString::fromUtf8(k.secType), QString::fromUtf8(k.subSecType),
                              QString::fromUtf8(k.status)});
    }
    return out;
  }();
  return facts;
}

QDate suspendedSince() { return QDate(2024, 5, 2); }

std::optional<QDate> suspendedSince(QStringView symbol) {
  if (symbol.compare(u"00011.hk", Qt::CaseInsensitive) == 0) return suspendedSince();
  return std::nullopt;
}

bool isUnquoted(QStringView symbol) { return symbol.compare(u"00027.hk", Qt::CaseInsensitive) == 0; }

QStringList hotStockCandidates() {
  return {QStringLiteral("00700.hk"), QStringLiteral("09988.hk"), QStringLiteral("00005.hk"), QStringLiteral("03690.hk"),
          QStringLiteral("01810.hk"), QStringLiteral("00941.hk"), QStringLiteral("00388.hk"), QStringLiteral("01299.hk"),
          QStringLiteral("00939.hk"), QStringLiteral("01398.hk"), QStringLiteral("02318.hk"), QStringLiteral("00883.hk"),
          QStringLiteral("00027.hk"), QStringLiteral("02020.hk"), QStringLiteral("09618.hk"), QStringLiteral("01024.hk"),
          QStringLiteral("00981.hk"), QStringLiteral("02269.hk"), QStringLiteral("00016.hk"), QStringLiteral("00011.hk"),
          QStringLiteral("00001.hk"), QStringLiteral("02800.hk")};
}

}  // namespace qorvi::sim
