#include "app/module/_main/pages/trade/statement_date_range.h"

#include "app/widgets/date_picker/date_picker.h"
#include "async/spawn.h"

namespace qorvi::module::main2::trade {

void openStatementDateRange(QWidget* context, QString startDate, QString endDate, QStringList titles,
                            std::function<void(QString, QString, QString)> onConfirm, std::function<void()> onClose) {
  ui::DatePicker::Options options;
  options.startDate = std::move(startDate);
  options.endDate = std::move(endDate);
  options.titles = std::move(titles);
  options.onConfirm = [onConfirm = std::move(onConfirm)](const QString& start, const QString& end, const QString& title) {
    if (onConfirm) onConfirm(start, end, title);
  };
  options.onClose = std::move(onClose);
  // Not awaited: what the user chooses comes back through the callbacks.
  async::spawn(ui::DatePicker::show(context, std::move(options)));
}

}  // namespace qorvi::module::main2::trade
