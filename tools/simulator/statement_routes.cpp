#include "simulator/statement_routes.h"

#include "clock/clock.h"
#include "simulator/pdf_document.h"
#include "simulator/rollover_workbook.h"
#include "simulator/simulator.h"
#include "simulator/user_book.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <cstring>

namespace qorvi::sim {

namespace {

constexpr int kMonths = 13;

// A stable number per account, so every run shows the same records.
quint32 seedOf(const QString& accountNo, quint32 salt) {
  const QByteArray digest = QCryptographicHash::hash(accountNo.toUtf8() + QByteArray::number(salt), QCryptographicHash::Sha256);
  return quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16 | quint32(quint8(digest[2])) << 8 |
         quint32(quint8(digest[3]));
}

bool tradingDay(QDate d) { return d.dayOfWeek() <= 5; }

// {"current", "pages", "dataList"} of one page of `all`.
Json page(const Json& all, qint64 pageNum, qint64 pageSize) {
  const qint64 size = pageSize > 0 ? pageSize : 10;
  const qint64 n = qint64(all.size());
  const qint64 pages = (n + size - 1) / size;
  Json list = Json::array();
  const qint64 from = (std::max<qint64>(pageNum, 1) - 1) * size;
  for (qint64 i = from; i < n && i < from + size; ++i) list.push_back(all[std::size_t(i)]);
  return Json{{"current", std::max<qint64>(pageNum, 1)}, {"pages", pages}, {"dataList", std::move(list)}};
}

QString text(const Json& body, const char* key, const QString& fallback = {}) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return fallback;
  const QString value = QString::fromStdString(it->get<std::string>());
  return value.isEmpty() ? fallback : value;
}

qint64 number(const Json& body, const char* key, qint64 fallback) {
  const auto it = body.find(key);
  if (it == body.end()) return fallback;
  if (it->is_number_integer()) return it->get<qint64>();
  if (it->is_string()) {
    bool ok = false;
    const qint64 v = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
    return ok ? v : fallback;
  }
  return fallback;
}

struct MovedSecurity {
  const char* market;
  const char* code;
  const char* name;
  const char* queryMarket;
};

// The securities the records move: known ones name their quote market; the
// unlisted bond does not.
constexpr MovedSecurity kSecurities[] = {
    {"HKEX", "00700", "腾讯控股", "hk"},   {"HKEX", "09988", "阿里巴巴-W", "hk"}, {"HKEX", "00005", "汇丰控股", "hk"},
    {"HKEX", "02800", "盈富基金", "hk"},   {"USA", "AAPL", "苹果", "us"},         {"USA", "TSLA", "特斯拉", "us"},
    {"USA", "NVDA", "英伟达", "us"},       {"MAMK", "600519", "贵州茅台", "sh"},  {"MAMK", "000001", "平安银行", "sz"},
    {"OTHER", "XS2010028939", "未上市债券", "unknown"}};


}  // namespace

StatementRoutes::StatementRoutes(Simulator& sim, UserBook& users) : _sim(sim), _users(users) { install(); }

QDate StatementRoutes::today() const {
  return _today.isValid() ? _today : clock::defaultClock().todayIn(clock::kHongKong);
}

QString StatementRoutes::statementPdfUrl(const QString& accountNo, QDate date, const QString& kind) {
  return QLatin1String(kStatementPdfPrefix) + accountNo + u'/' + date.toString(QStringLiteral("yyyyMMdd")) + u'-' + kind +
         QStringLiteral(".pdf");
}

Json StatementRoutes::statementPage(const Json& months, qint64 pageNum, qint64 pageSize) {
  const qint64 size = pageSize > 0 ? pageSize : 20;
  const qint64 from = (std::max<qint64>(pageNum, 1) - 1) * size;
  qint64 total = 0;
  for (const Json& month : months) {
    if (month.contains("statements") && month["statements"].is_array()) total += qint64(month["statements"].size());
  }
  Json list = Json::array();
  qint64 at = 0;  // statements before the month
  for (const Json& month : months) {
    const bool none = !month.contains("statements") || !month["statements"].is_array();
    const qint64 n = none ? 0 : qint64(month["statements"].size());
    // A month without statements goes with the page its place falls on.
    if (none) {
      const bool onPage = at >= from && (at < from + size || (at == total && from + size >= total));
      if (onPage) list.push_back(month);
      continue;
    }
    Json part = Json::array();
    for (qint64 i = 0; i < n; ++i) {
      if (at + i >= from && at + i < from + size) part.push_back(month["statements"][std::size_t(i)]);
    }
    if (!part.empty()) list.push_back(Json{{"month", month["month"]}, {"statements", std::move(part)}});
    at += n;
  }
  const qint64 pages = std::max<qint64>(1, (total + size - 1) / size);
  return Json{{"current", std::max<qint64>(pageNum, 1)}, {"pages", pages}, {"dataList", std::move(list)}};
}

Json StatementRoutes::statementMonths(const QString& accountNo, QDate today) {
  Json months = Json::array();
  const QDate first(today.year(), today.month(), 1);
  for (int back = 0; back < kMonths; ++back) {
    const QDate start = first.addMonths(-back);
    Json month{{"month", start.toString(QStringLiteral("yyyy-MM")).toStdString()}};
    Json statements = Json::array();
    const QDate end = start.addMonths(1).addDays(-1);
    // The monthly statement of a month that has ended opens it.
    if (back > 0) {
      statements.push_back({{"stmtType", "monthly"},
                            {"date", end.toString(Qt::ISODate).toStdString()},
                            {"pdfUrl", statementPdfUrl(accountNo, end, QStringLiteral("monthly")).toStdString()}});
    }
    for (QDate d = std::min(end, today.addDays(-1)); d >= start; d = d.addDays(-1)) {
      if (!tradingDay(d)) continue;
      statements.push_back({{"stmtType", "daily"},
                            {"date", d.toString(Qt::ISODate).toStdString()},
                            {"pdfUrl", statementPdfUrl(accountNo, d, QStringLiteral("daily")).toStdString()}});
    }
    month["statements"] = std::move(statements);
    months.push_back(std::move(month));
  }
  return months;
}

Json StatementRoutes::rolloverRecords(const QString& accountNo, QDate today) {
  const int count = 30 + int(seedOf(accountNo, 1) % 31);
  Json records = Json::array();
  quint32 state = seedOf(accountNo, 2) | 1u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  QDate day = today.addDays(-1);
  for (int i = 0; i < count; ++i) {
    day = day.addDays(-int(1 + next() % 9));
    while (!tradingDay(day)) day = day.addDays(-1);
    // Every market and direction appears; the unlisted bond once.
    const MovedSecurity& s = i == count / 2 ? kSecurities[std::size(kSecurities) - 1]
                                       : kSecurities[(i % 4 == 0 ? i / 4 : next()) % (std::size(kSecurities) - 1)];
    const bool in = i % 2 == 0 ? (next() % 3 != 0) : (next() % 3 == 0);
    records.push_back({{"accountNumber", accountNo.toStdString()},
                       {"tradeDate", day.toString(Qt::ISODate).toStdString()},
                       {"deliveryDate", day.addDays(2).toString(Qt::ISODate).toStdString()},
                       {"quantity", i == count / 3 ? Json(nullptr) : Json(qint64(100 * (1 + next() % 50)))},
                       {"rolloverType", in ? "D" : "W"},
                       {"status", i == 0 ? "PROCESSING" : "SUCCESS"},
                       {"stockCode", s.code},
                       {"stockName", s.name},
                       {"marketCode", s.market},
                       {"queryMarket", s.queryMarket}});
  }
  return records;
}

QByteArray StatementRoutes::statementPdf(const QString& accountNo, QDate date, const QString& kind) {
  const QString title = kind == u"monthly" ? QStringLiteral("Monthly Statement") : QStringLiteral("Daily Statement");
  QByteArray content;
  content += "BT /F1 20 Tf 72 770 Td (" + title.toLatin1() + ") Tj ET\n";
  content += "BT /F1 12 Tf 72 740 Td (Account " + accountNo.toLatin1() + ") Tj ET\n";
  content += "BT /F1 12 Tf 72 722 Td (Statement date " + date.toString(Qt::ISODate).toLatin1() + ") Tj ET\n";
  content += "BT /F1 12 Tf 72 690 Td (Cash balance HKD 125,430.18) Tj ET\n";
  content += "BT /F1 12 Tf 72 672 Td (Market value HKD 486,912.50) Tj ET\n";
  content += "0.8 G 72 660 m 523 660 l S\n";
  return onePagePdf(content);
}

void StatementRoutes::servePdfs(const Json& page) {
  for (const Json& month : page["dataList"]) {
    if (!month.contains("statements") || !month["statements"].is_array()) continue;
    for (const Json& s : month["statements"]) {
      const auto url = s.find("pdfUrl");
      if (url == s.end() || !url->is_string()) continue;
      const QString path = QString::fromStdString(url->get<std::string>());
      if (!path.startsWith(QLatin1String(kStatementPdfPrefix)) || _served.contains(path)) continue;
      _served.insert(path);
      // Under the API (the trade tab's viewer) and the trading API (the
      // statements window's signed download).
      _routes.route(Service::api, path, [this, path](const RecordedRequest& r) { return pdfReply(path, r); });
      _routes.route(Service::trade, path, [this, path](const RecordedRequest& r) { return pdfReply(path, r); });
    }
  }
}

HttpReply StatementRoutes::pdfReply(const QString& path, const RecordedRequest& r) const {
  // "<account>/<yyyyMMdd>-<kind>.pdf"; only the account's own session opens it.
  const QStringList parts = path.mid(qsizetype(std::strlen(kStatementPdfPrefix))).split(u'/');
  const QString session = QString::fromUtf8(r.header("Trade-Session"));
  const UserBook::BookAccount* account = session.isEmpty() ? nullptr : _users.accountBySession(session);
  if (parts.size() != 2 || !parts[1].endsWith(QStringLiteral(".pdf"))) {
    return HttpReply::raw(404, "no such statement", "text/plain");
  }
  if (!account || account->accountNo != parts[0]) return HttpReply::raw(403, "not this account's statement", "text/plain");
  const QStringList name = parts[1].chopped(4).split(u'-');
  const QDate date = name.size() == 2 ? QDate::fromString(name[0], QStringLiteral("yyyyMMdd")) : QDate();
  if (!date.isValid() || (name[1] != u"daily" && name[1] != u"monthly")) {
    return HttpReply::raw(404, "no such statement", "text/plain");
  }
  return HttpReply::raw(200, statementPdf(parts[0], date, name[1]), "application/pdf");
}

void StatementRoutes::install() {
  // The account of the request's trading session, when the body names it.
  const auto owner = [this](const RecordedRequest& r, const Json& body) -> std::optional<QString> {
    const QString session = QString::fromUtf8(r.header("Trade-Session"));
    const UserBook::BookAccount* account = session.isEmpty() ? nullptr : _users.accountBySession(session);
    const QString asked = text(body, "accountNumber");
    if (!account || asked.isEmpty() || account->accountNo != asked) return std::nullopt;
    return asked;
  };
  _routes.route(Service::trade, QString::fromLatin1(kStatementPath), [this, owner](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const std::optional<QString> account = owner(r, body);
    if (!account) return HttpReply::failure(QStringLiteral("40101"), QStringLiteral("交易会话无效"));
    const QString kind = text(body, "stmtType", QStringLiteral("all"));
    const QString from = text(body, "startDate");
    const QString to = text(body, "endDate");
    const auto inRange = [&](const QString& date) {
      return (from.isEmpty() || date >= from) && (to.isEmpty() || date.left(to.size()) <= to);
    };
    Json kept = Json::array();
    for (Json month : statementMonths(*account, today())) {
      const QString label = QString::fromStdString(month["month"].get<std::string>());
      // A month outside the range is left out whole.
      if ((!to.isEmpty() && label > to.left(7)) || (!from.isEmpty() && label < from.left(7))) continue;
      if (label == _monthWithoutStatements) {
        month["statements"] = nullptr;
        kept.push_back(std::move(month));
        continue;
      }
      Json statements = Json::array();
      for (const Json& s : month["statements"]) {
        const QString type = QString::fromStdString(s["stmtType"].get<std::string>());
        if (kind != u"all" && type != kind) continue;
        if (!inRange(QString::fromStdString(s["date"].get<std::string>()))) continue;
        statements.push_back(s);
      }
      // A month with nothing left in the range or of the type is left out.
      if (statements.empty()) continue;
      month["statements"] = std::move(statements);
      kept.push_back(std::move(month));
    }
    Json answer = statementPage(kept, number(body, "pageNum", 1), number(body, "pageSize", 20));
    // The PDFs of the statements answered can be fetched from now on.
    servePdfs(answer);
    return HttpReply::success(std::move(answer));
  });
  // The records of the account under the body's "market" and "rolloverType".
  const auto filtered = [this](const QString& account, const Json& body) {
    const QString market = text(body, "market", QStringLiteral("ALL"));
    const QString direction = text(body, "rolloverType", QStringLiteral("ALL"));
    Json kept = Json::array();
    for (const Json& record : rolloverRecords(account, today())) {
      if (market != u"ALL" && record["marketCode"] != market.toStdString()) continue;
      if (direction != u"ALL" && record["rolloverType"] != direction.toStdString()) continue;
      kept.push_back(record);
    }
    return kept;
  };
  _routes.route(Service::trade, QString::fromLatin1(kRolloverPath), [this, owner, filtered](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    const std::optional<QString> account = owner(r, body);
    if (!account) return HttpReply::failure(QStringLiteral("40101"), QStringLiteral("交易会话无效"));
    const Json kept = filtered(*account, body);
    Json answer = page(kept, number(body, "pageNum", 1), number(body, "pageSize", 10));
    if (_quantityAsText && !answer["dataList"].empty()) answer["dataList"][0]["quantity"] = "100";
    return HttpReply::success(std::move(answer));
  });
  // The spreadsheet of the filtered records, for the account of the caller's
  // trading session only (the header's, else the body's "tradeSession").
  _routes.route(Service::api, QString::fromLatin1(kRolloverExportPath), [this, filtered](const RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    QString session = QString::fromUtf8(r.header("Trade-Session"));
    if (session.isEmpty()) session = text(body, "tradeSession");
    const UserBook::BookAccount* account = session.isEmpty() ? nullptr : _users.accountBySession(session);
    const QString asked = text(body, "accountNumber");
    if (!account || asked.isEmpty() || account->accountNo != asked) {
      return HttpReply::raw(403, "not this account's records", "text/plain");
    }
    const QByteArray book = rolloverWorkbook(filtered(asked, body));
    if (book.isEmpty()) return HttpReply::raw(500, "the workbook could not be written", "text/plain");
    return HttpReply::raw(200, book, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  });
  _routes.route(Service::trade, QString::fromLatin1(kStatementPdfPath), [](const RecordedRequest& r) {
    const QStringList parts = r.query.queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded).split(u'_');
    const QDate date = parts.size() == 3 ? QDate::fromString(parts[1], QStringLiteral("yyyyMMdd")) : QDate();
    if (!date.isValid() || (parts[2] != u"daily" && parts[2] != u"monthly")) {
      return HttpReply::raw(404, "no such statement", "text/plain");
    }
    return HttpReply::raw(200, statementPdf(parts[0], date, parts[2]), "application/pdf");
  });
}

}  // namespace qorvi::sim
