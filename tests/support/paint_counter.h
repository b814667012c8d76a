// Counts the paint events a widget gets (its children's are their own).
//
//   test::PaintCounter paints(widget);  ...  EXPECT_EQ(paints.paints, 1);
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qorvi::test {

class PaintCounter final : public QObject {
public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

}  // namespace qorvi::test
