#include "app/extension/num_extension.h"

#include <QWidget>
#include <cmath>

namespace qorvi::extension {

QWidget* widthBox(double width, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setFixedWidth(static_cast<int>(std::lround(std::max(0.0, width))));
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  return box;
}

QWidget* heightBox(double height, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setFixedHeight(static_cast<int>(std::lround(std::max(0.0, height))));
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return box;
}

}  // namespace qorvi::extension
