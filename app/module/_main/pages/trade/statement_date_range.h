// The statements' date filter: the house date-range sheet over the page.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qorvi::module::main2::trade {

void openStatementDateRange(QWidget* context, QString startDate, QString endDate, QStringList titles,
                            std::function<void(QString startDate, QString endDate, QString dateTitle)> onConfirm,
                            std::function<void()> onClose);

}  // namespace qorvi::module::main2::trade
