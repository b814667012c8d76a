// The dialogs of an order table's cancel: the confirmation listing what will
// be cancelled, and the tip for an outcome the broker did not confirm (one
// OK button: the cancel may have reached it, so nothing is sent again).
#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::tables::CancelDialogs {

// One row of the confirmation.
struct Row {
  QString label;
  QString value;
  std::optional<QColor> valueColor;
  QString tip;
  int maxLines = 1;
};

// True when the user confirmed; `title` above the dialog, the heading
// "撤销订单确认" over the rows, the button "确认".
QCoro::Task<bool> confirm(QWidget* context, std::vector<Row> rows, QString title);
// `message`, else the unknown-outcome text, under the same heading.
QCoro::Task<void> showOutcomeUnknown(QWidget* context, std::optional<QString> message, QString title);

}  // namespace qorvi::module::tables::CancelDialogs
