// The key indicators and revenue segments of the company-data book.
#include "simulator/company_data_book.h"

#include <QDate>
#include <cmath>
#include <span>

namespace qorvi::sim {

namespace {

constexpr int kIndicatorLastYear = 2024;
constexpr int kIndicatorYears = 7;

struct IndicatorPeriod {
  const char* type;
  int month;
  int day;
  double share;  // of the year's flow figures
};

constexpr IndicatorPeriod kIndicatorPeriods[] = {
    {"F", 12, 31, 1.0}, {"Q3", 9, 30, 0.75}, {"I", 6, 30, 0.5}, {"Q1", 3, 31, 0.25}};

quint64 mix(const QString& symbol, const char* key) {
  quint64 h = 0xcbf29ce484222325ULL;
  for (const QChar c : symbol.toLower()) h = (h ^ c.unicode()) * 0x100000001b3ULL;
  for (const char* s = key; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 0x100000001b3ULL;
  return h;
}

double cents(double v) { return std::round(v * 100.0) / 100.0; }

// One indicator of one company for one year: a base with a yearly drift.
double indicator(const QString& symbol, const char* key, double low, double high, int year, double share) {
  const quint64 h = mix(symbol, key);
  const double base = low + (high - low) * static_cast<double>(h % 1000) / 1000.0;
  const double drift = 1.0 + 0.08 * std::sin(static_cast<double>(year) * 1.3 + static_cast<double>(h % 31));
  return cents(base * drift * share);
}

struct IndicatorKey {
  const char* value;
  const char* change;
  double low;
  double high;
  bool flow;  // scales with the months a report covers
};

constexpr IndicatorKey kIndicatorKeys[] = {
    {"returnOnEquity", "returnOnEquityYoY", 4.0, 28.0, true},
    {"returnOnTotalAssets", "returnOnTotalAssetsYoY", 1.0, 14.0, true},
    {"pe", "peYoY", 8.0, 36.0, false},
    {"pb", "pbYoY", 0.6, 9.0, false},
    {"eps", "epsYoY", 0.8, 24.0, true},
    {"netAssetsPS", "netAssetsPSYoY", 6.0, 140.0, false},
    {"operatingCashFlowPS", "operatingCashFlowPsYoY", 0.5, 30.0, true},
    {"salesPS", "salesPSYoY", 5.0, 90.0, true},
};

struct SegmentName {
  const char* name;
  double ratio;  // of the latest report, in percent
};

constexpr SegmentName kTencentBusiness[] = {
    {"增值服务", 48.2}, {"金融科技及企业服务", 31.6}, {"网络广告", 18.7}, {"其他", 1.5}};
constexpr SegmentName kTencentRegion[] = {{"中国内地", 91.4}, {"海外", 8.6}};
constexpr SegmentName kGenericBusiness[] = {{"核心业务", 62.3}, {"新兴业务", 24.9}, {"投资及其他", 12.8}};
constexpr SegmentName kGenericRegion[] = {{"中国内地", 55.1}, {"中国香港", 21.4}, {"海外", 23.5}};
constexpr SegmentName kUsBusiness[] = {{"Products", 77.5}, {"Services", 22.5}};
constexpr SegmentName kUsRegion[] = {{"Americas", 42.7}, {"Europe", 25.1}, {"Greater China", 18.9}, {"Rest of Asia", 13.3}};

bool isTencent(const QString& symbol) { return symbol.compare(QLatin1String("00700.hk"), Qt::CaseInsensitive) == 0; }
bool isUs(const QString& symbol) { return symbol.endsWith(QLatin1String(".us"), Qt::CaseInsensitive); }

void addSegments(Json& out, const QString& symbol, const char* type, QDate date, const char* segmentType,
                 std::span<const SegmentName> names, double revenue, int wobble, bool withLoss) {
  const std::string currency = isUs(symbol) ? "USD" : "CNY";
  double shift = 0.0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The shares move a little from report to report and still sum to 100.
    double ratio = names[i].ratio;
    if (i + 1 < names.size()) {
      const double d = cents(0.6 * std::sin(static_cast<double>(wobble + static_cast<int>(i))));
      ratio += d;
      shift += d;
    } else {
      ratio -= shift;
    }
    double income = cents(revenue * ratio / 100.0);
    if (withLoss && i + 1 == names.size()) {
      // A business line that lost money: its share is negative, the others
      // carry the rest so that the shares still sum to 100.
      income = -std::abs(income);
      ratio = -std::abs(ratio);
    }
    out.push_back(Json{{"reportType", type},
                       {"operatingIncome", income},
                       {"symbol", symbol.toStdString()},
                       {"reportDate", date.toString(Qt::ISODate).toStdString() + "T00:00:00"},
                       {"incomeRatio", cents(ratio)},
                       {"name", names[i].name},
                       {"operatingIncomeYoY", cents(8.0 * std::sin(static_cast<double>(wobble * 3 + static_cast<int>(i))))},
                       {"currency", currency},
                       {"coverMonths", std::string(type) == "I" ? 6 : 12},
                       {"segmentType", segmentType}});
  }
  if (withLoss) {
    // Rebalance: the loss comes off the first line's share.
    double sum = 0.0;
    for (std::size_t i = out.size() - names.size(); i < out.size(); ++i) sum += out[i]["incomeRatio"].get<double>();
    Json& first = out[out.size() - names.size()];
    first["incomeRatio"] = cents(first["incomeRatio"].get<double>() + (100.0 - sum));
  }
}

}  // namespace

Json CompanyDataBook::keyIndicators(const QString& symbol) {
  Json list = Json::array();
  if (statements(Statement::income, symbol).empty()) return list;
  for (int year = kIndicatorLastYear; year > kIndicatorLastYear - kIndicatorYears; --year) {
    for (const IndicatorPeriod& p : kIndicatorPeriods) {
      Json r = Json::object();
      r["symbol"] = symbol.toStdString();
      r["reportType"] = p.type;
      r["reportDate"] = QDate(year, p.month, p.day).toString(Qt::ISODate).toStdString() + "T00:00:00";
      for (const IndicatorKey& k : kIndicatorKeys) {
        const double share = k.flow ? p.share : 1.0;
        const double now = indicator(symbol, k.value, k.low, k.high, year, share);
        const double before = indicator(symbol, k.value, k.low, k.high, year - 1, share);
        r[k.value] = now;
        r[k.change] = before == 0.0 ? 0.0 : cents((now - before) / std::abs(before) * 100.0);
      }
      list.push_back(std::move(r));
    }
  }
  return list;
}

Json CompanyDataBook::segments(const QString& symbol) {
  Json list = Json::array();
  const Json incomes = statements(Statement::income, symbol);
  if (incomes.empty()) return list;
  const bool tencent = isTencent(symbol);
  const bool us = isUs(symbol);
  const std::span<const SegmentName> business = tencent ? std::span<const SegmentName>(kTencentBusiness)
                                                : us    ? std::span<const SegmentName>(kUsBusiness)
                                                        : std::span<const SegmentName>(kGenericBusiness);
  const std::span<const SegmentName> region = tencent ? std::span<const SegmentName>(kTencentRegion)
                                              : us    ? std::span<const SegmentName>(kUsRegion)
                                                      : std::span<const SegmentName>(kGenericRegion);
  const double revenue = incomes.front().value("operatingIncome", 1.0e10);
  // A first-quarter report: it offers no report of its own.
  addSegments(list, symbol, "Q", QDate(kIndicatorLastYear + 1, 3, 31), "B", business, revenue / 4.0, 99, false);
  for (int year = kIndicatorLastYear; year > kIndicatorLastYear - 5; --year) {
    const bool oldest = year == kIndicatorLastYear - 4;
    const double yearly = revenue * std::pow(0.9, kIndicatorLastYear - year);
    // The oldest annual report closes its year at the end of the next March.
    const QDate annual = oldest ? QDate(year + 1, 3, 31) : QDate(year, 12, 31);
    addSegments(list, symbol, "F", annual, "B", business, yearly, year, oldest);
    addSegments(list, symbol, "F", annual, "G", region, yearly, year + 7, false);
    addSegments(list, symbol, "I", QDate(year, 6, 30), "B", business, yearly / 2.0, year + 3, false);
    addSegments(list, symbol, "I", QDate(year, 6, 30), "G", region, yearly / 2.0, year + 11, false);
  }
  return list;
}

void CompanyDataBook::installFinance(const RouteAdder& add) {
  // The symbol is answered as it was asked, so a test sees its case.
  add(Service::api, QLatin1String(kKeyIndicatorPath), [](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    if (!body.is_object()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("请求参数错误"));
    return HttpReply::success(Json{{"data", keyIndicators(json::qstr(body.value("symbol", Json())))}});
  });
  add(Service::api, QLatin1String(kSegmentPath), [](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    if (!body.is_object()) return HttpReply::failure(QStringLiteral("400"), QStringLiteral("请求参数错误"));
    return HttpReply::success(Json{{"data", segments(json::qstr(body.value("symbol", Json())))}});
  });
}

}  // namespace qorvi::sim
