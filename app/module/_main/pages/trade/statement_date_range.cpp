#include "app/module/_main/pages/trade/statement_date_range.h"

namespace qorvi::module::main2::trade {

void openStatementDateRange(QWidget* /*context*/, QString /*startDate*/, QString /*endDate*/, QStringList /*titles*/,
                            std::function<void(QString, QString, QString)> /*onConfirm*/,
                            std::function<void()> onClose) {
  if (onClose) onClose();
}

}  // namespace qorvi::module::main2::trade
