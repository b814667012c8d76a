// What the order entry shows when an order went out and no answer says what
// became of it (code "-3", a lost split batch): a tip with one OK telling the
// user that today's orders were reloaded and must be checked. Nothing is
// sent again and the entries stay as they were.
#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace qorvi::module::trade {

// Completes when the tip is closed.
QCoro::Task<void> showOrderResultUnknownTip(QWidget* context);

}  // namespace qorvi::module::trade
