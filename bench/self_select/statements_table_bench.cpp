// The company-data window's statements table at its widest: 40 rows of a
// Hong Kong income statement over ten reports (21 columns: the item column,
// then each report's year-on-year and value columns), in the tab's 736 × 540
// area. One iteration is what a statement switch costs the table: the new
// configuration applied, laid out and painted (target <= 5 ms).
#include "app/module/quotes/pages/self_select/f10_base_report_page.h"
#include "app/module/quotes/pages/self_select/f10_table_item.h"
#include "app/module/utils/finance/statements/finance_detail_view_model.h"
#include "app/widgets/table/qorv_table.h"
#include "simulator/company_data_book.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module;

finance::StatementTable statementOf40By21(const QWidget* context) {
  const QString symbol = QStringLiteral("00700.hk");
  std::vector<finance::Income> records;
  const Json all = sim::CompanyDataBook::statements(sim::Statement::income, symbol);
  for (std::size_t i = 0; i < 10 && i < all.size(); ++i) records.push_back(finance::Income::fromJson(all[i]));
  const finance::FinanceDetailViewModel builder(context, symbol);
  finance::StatementTable table = builder.incomeTable(records);
  // Exactly 40 rows: the layout's rows, repeated when it has fewer.
  std::vector<finance::StatementTable::Row> rows;
  for (std::size_t i = 0; rows.size() < 40 && !table.rows.empty(); ++i) rows.push_back(table.rows[i % table.rows.size()]);
  table.rows = std::move(rows);
  return table;
}

void BM_StatementTable40x21LaidOutAndPainted(benchmark::State& state) {
  QWidget area;
  const finance::StatementTable statement = statementOf40By21(&area);
  if (statement.head.size() != 21 || statement.rows.size() != 40) {
    state.SkipWithError("the statement is not 40 x 21");
    return;
  }
  area.resize(736, 540);
  table::QorvTable* table = quotes::f10Table(quotes::F10BaseReportPage::tableConfig({}, {}, &area), &area);
  table->resize(area.size());
  area.show();
  QApplication::processEvents();
  const std::vector<finance::StatementTable::Row> reversed(statement.rows.rbegin(), statement.rows.rend());
  // The window has painted a statement before the switch (fonts loaded).
  table->setConfig(quotes::F10BaseReportPage::tableConfig(statement.head, reversed, &area));
  table->repaint();
  QApplication::processEvents();
  bool odd = false;
  for (auto _ : state) {
    // Alternate the two orders so every iteration builds and paints anew.
    table->setConfig(quotes::F10BaseReportPage::tableConfig(statement.head, odd ? reversed : statement.rows, &area));
    odd = !odd;
    table->repaint();
    QApplication::sendPostedEvents();
  }
  state.counters["columns"] = statement.head.size();
  state.counters["rows"] = static_cast<double>(statement.rows.size());
}
BENCHMARK(BM_StatementTable40x21LaidOutAndPainted)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
