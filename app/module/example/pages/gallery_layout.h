// Layout helpers the gallery's sections share.
#pragma once

#include <QHBoxLayout>
#include <QWidget>
#include <initializer_list>

namespace qorvi::module::example {

// Items side by side, top-aligned, with the rest of the width left empty.
inline QWidget* galleryRow(std::initializer_list<QWidget*> items, int spacing) {
  auto* w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* item : items) layout->addWidget(item, 0, Qt::AlignTop);
  layout->addStretch(1);
  return w;
}

}  // namespace qorvi::module::example
