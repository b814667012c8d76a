#include "app/module/utils/quotes/stock_handicap_dialog_host.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::module {

namespace {

StockHandicapDialogHost::Builder& builder() {
  static StockHandicapDialogHost::Builder bound;
  return bound;
}

}  // namespace

void StockHandicapDialogHost::bind(Builder b) { builder() = std::move(b); }

bool StockHandicapDialogHost::isBound() { return static_cast<bool>(builder()); }

QWidget* StockHandicapDialogHost::build(const QString& symbol, QWidget* parent) {
  if (!builder()) {
    app_core::QORVLog::warning(QStringLiteral("stockHandicap: no page bound"));
    return nullptr;
  }
  return builder()(symbol, parent);
}

}  // namespace qorvi::module
