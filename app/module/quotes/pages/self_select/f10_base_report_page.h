// The statements tab: the three-part choice of statement above the status
// area holding the statement table (item column pinned, one column per
// period, rows 38 px).
#pragma once

#include "app/module/utils/finance/statements/finance_detail_view_model.h"
#include "app/quote/models/quote_model.h"

#include <QWidget>

namespace qorvi::module::finance {
class CustomSegment;
}
namespace qorvi::table {
class QorvTable;
struct QorvTableConfig;
}
namespace qorvi::ui {
class StatusContainer;
}

namespace qorvi::module::quotes {

class F10BaseReportViewModel;
class F10EventHandler;

class F10BaseReportPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kFirstColumnWidth = 248;
  static constexpr qreal kColumnWidth = 120;
  static constexpr qreal kRowHeight = 38;
  static constexpr QSize kSegmentSize{261, 22};

  explicit F10BaseReportPage(F10BaseReportViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] finance::CustomSegment* segment() const { return _segment; }
  [[nodiscard]] ui::StatusContainer* status() const { return _status; }
  // The table on screen; null outside the content state.
  [[nodiscard]] table::QorvTable* table() const;
  // The table of the model's current statement.
  [[nodiscard]] static table::QorvTableConfig tableConfig(const F10BaseReportViewModel& model, const QWidget* context);
  [[nodiscard]] static table::QorvTableConfig tableConfig(const QStringList& head,
                                                          const std::vector<finance::StatementTable::Row>& rows,
                                                          const QWidget* context);

private:
  void sync();

  F10BaseReportViewModel* _model;
  finance::CustomSegment* _segment;
  ui::StatusContainer* _status;
};

// The tab's entry: its view model, and all three statements again when the
// language changes.
class F10BaseReportContainer final : public QWidget {
  Q_OBJECT

public:
  F10BaseReportContainer(quote::QuoteModel quote, int statementIndex, F10EventHandler* handler, QWidget* parent = nullptr);

  [[nodiscard]] F10BaseReportViewModel* model() const { return _model; }
  [[nodiscard]] F10BaseReportPage* page() const { return _page; }

private:
  F10BaseReportViewModel* _model;
  F10BaseReportPage* _page;
};

}  // namespace qorvi::module::quotes
