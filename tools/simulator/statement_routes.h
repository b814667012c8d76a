// The trading API's statement and rollover-record lists, and the statements'
// PDF documents:
//   trade /account/statement           POST {"pageSize", "accountNumber", "stmtType"
//         ("all" | "daily" | "monthly"), "pageNum", "startDate", "endDate"
//         ("yyyy-MM-dd", inclusive)} -> {"current", "pages", "dataList":
//         [{"month": "yyyy-MM", "statements": [{"stmtType", "date", "pdfUrl"}]}]}:
//         thirteen months, newest first, the monthly statement of an ended
//         month first in it, then a daily one per trading day; pages of
//         "pageSize" statements grouped into their months (a month may be
//         split over two pages)
//   trade /account/statement/rollover  POST {"pageSize", "accountNumber", "market"
//         ("ALL" | "HKEX" | "USA" | "MAMK" | "OTHER"), "pageNum", "rolloverType"
//         ("ALL" | "D" | "W")} -> {"current", "pages", "dataList": [RolloverInfo]},
//         30–60 records per account, newest first; one names no quote market
//         ("unknown"), one has no quantity
//   api   /statement/pdf/<account>/<yyyyMMdd>-<daily|monthly>.pdf
//         a small real PDF of that statement, once a list answer named it,
//         only with the trading session of that account ("Trade-Session");
//         403 otherwise
//   trade /account/statement/pdf?file=<account>_<yyyyMMdd>_<kind>
//         the older address of the same PDF
//   api   /account/statement/rollover/export  POST {"accountNumber", "market",
//         "rolloverType", "tradeSession"} -> an .xlsx workbook of every
//         record under the filters (rolloverWorkbook), only for the account of
//         the caller's trading session; 403 otherwise
// The PDFs are served under the trading API as well (the statements window
// downloads them signed, from there).
// Both lists answer only the account whose trading session the request
// carries ("40101" otherwise): a session never reads another account's records.
//
// Scripting beyond enqueue(): a month whose "statements" is null, a record
// whose "quantity" is a text.
//
// Install after UserBook, whose trading sessions it reads.
#pragma once

#include "simulator/route_set.h"

#include "simulator/http_reply.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace qorvi::sim {

class Simulator;
class UserBook;

inline constexpr char kStatementPath[] = "/account/statement";
inline constexpr char kRolloverPath[] = "/account/statement/rollover";
inline constexpr char kStatementPdfPath[] = "/account/statement/pdf";
inline constexpr char kRolloverExportPath[] = "/account/statement/rollover/export";
// The PDFs the statements name, on the API service.
inline constexpr char kStatementPdfPrefix[] = "/statement/pdf/";

class StatementRoutes final {
public:
  StatementRoutes(Simulator& sim, UserBook& users);
  StatementRoutes(const StatementRoutes&) = delete;
  StatementRoutes& operator=(const StatementRoutes&) = delete;

  // The statements of an account up to `today`, newest month first (the
  // last thirteen months, the current one included).
  [[nodiscard]] static Json statementMonths(const QString& accountNo, QDate today);
  // Page `pageNum` of `pageSize` statements of `months`, grouped into months.
  [[nodiscard]] static Json statementPage(const Json& months, qint64 pageNum, qint64 pageSize);
  // "/statement/pdf/<account>/<yyyyMMdd>-<kind>.pdf".
  [[nodiscard]] static QString statementPdfUrl(const QString& accountNo, QDate date, const QString& kind);
  // Every rollover record of an account, newest first.
  [[nodiscard]] static Json rolloverRecords(const QString& accountNo, QDate today);
  // A one-page PDF naming the statement.
  [[nodiscard]] static QByteArray statementPdf(const QString& accountNo, QDate date, const QString& kind);

  // Scripting: this month ("yyyy-MM") answers "statements": null; empty: none.
  void setMonthWithoutStatements(QString month) { _monthWithoutStatements = std::move(month); }
  // Scripting: the first record of every rollover answer carries its
  // quantity as a text.
  void setQuantityAsText(bool on) { _quantityAsText = on; }

  // "Today" of the lists; the simulator's Hong Kong date unless set.
  void setToday(QDate today) { _today = today; }

private:
  void install();
  [[nodiscard]] QDate today() const;
  // Routes for the PDFs of a page of statements (the simulator matches whole
  // paths): a statement's document is there once the list named it.
  void servePdfs(const Json& page);
  [[nodiscard]] HttpReply pdfReply(const QString& path, const RecordedRequest& r) const;

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  QDate _today;
  QString _monthWithoutStatements;
  bool _quantityAsText = false;
  QSet<QString> _served;
};

}  // namespace qorvi::sim
