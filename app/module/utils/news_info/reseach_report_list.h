// The research reports on a security published since 1 January of this year,
// twenty a page: POST "/summary/ReportDataInfo/v1", cache first, no toast.
// A row opens the report page in a web window that cannot be resized.
#pragma once

#include "app/module/utils/news_info/info_list.h"

#include <QDate>

namespace qorvi::module::news_info {

inline const QString kReportDataPath = QStringLiteral("/summary/ReportDataInfo/v1");

struct ReportItem {
  QString title;
  QString source;
  // "yyyy-MM-dd", the local date of reportDate (0 when missing).
  QString date;
  QString symbol;

  [[nodiscard]] static ReportItem fromJson(const Json& json, const QString& symbol);
};

class ResearchReportList final : public InfoList<ReportItem> {
public:
  explicit ResearchReportList(QString symbol);

  [[nodiscard]] bool isDataEmpty() const { return _items.empty(); }
  void open(const ReportItem& item) const;

  [[nodiscard]] static Json body(const QString& symbol, QDate today, int pageNo);
  [[nodiscard]] static std::optional<InfoPage<ReportItem>> read(const Json& data, const QString& symbol, int pageNo);

protected:
  QCoro::Task<std::optional<InfoPage<ReportItem>>> request(int pageNo) override;
  [[nodiscard]] int pageToAsk(bool refresh) const override { return refresh ? 1 : _page.value_or(0) + 1; }
};

}  // namespace qorvi::module::news_info
