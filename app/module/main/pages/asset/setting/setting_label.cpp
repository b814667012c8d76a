#include "app/module/main/pages/asset/setting/setting_label.h"

#include <QLabel>
#include <QPalette>

namespace qorvi::module::main {

QLabel* settingLabel(const QString& text, int pixelSize, const QColor& color, QWidget* parent, int weight) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace qorvi::module::main
