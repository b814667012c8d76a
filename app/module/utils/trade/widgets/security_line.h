// The security as the trade forms' symbol fields show it while not editing:
// the upper-cased code, the market badge and the name (elided), on one line.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace qorvi::module::trade {

void paintSecurityLine(QPainter& painter, const QWidget* widget, QRectF box, const QString& symbol, const QString& name,
                       bool withBadge = true);

}  // namespace qorvi::module::trade
