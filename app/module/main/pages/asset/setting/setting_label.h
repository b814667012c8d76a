// A plain label of the settings pages: pixel size, colour and weight given.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace qorvi::module::main {

[[nodiscard]] QLabel* settingLabel(const QString& text, int pixelSize, const QColor& color, QWidget* parent,
                                   int weight = QFont::Normal);

}  // namespace qorvi::module::main
