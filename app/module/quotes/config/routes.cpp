#include "app/module/quotes/config/routes.h"

#include "app/module/quotes/pages/etf/etf.h"

namespace qorvi::module::quotes {

RouterList::RouterList() {
  controller::PageOptions etfList;
  etfList.description = QStringLiteral("ETF详情");
  quoteEtf = define(
      QStringLiteral("/quote-etf"),
      [](QWidget* parent, const controller::RouteArguments&) -> QWidget* { return new etf_list::ETFPage(parent); },
      std::move(etfList));

  // The financial-report detail has no page on this desktop and no report kind
  // can be passed: after the symbol, reading the kind always fails, so the
  // route shows the error view and is reported.
  controller::PageOptions financeDetail;
  financeDetail.description = QStringLiteral("财报详情");
  financeDetail.arguments = controller::ArgumentKind::map;
  define(
      QStringLiteral("/finance_detail"),
      [](QWidget*, const controller::RouteArguments& arguments) -> QWidget* {
        (void)arguments.get<QString>(QStringLiteral("symbol"));
        throw navigator::RouteArgumentError(QStringLiteral("route argument \"tabIndex\" has no kind on this desktop"));
      },
      std::move(financeDetail));
}

}  // namespace qorvi::module::quotes
