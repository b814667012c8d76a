// A counter sample titled by its route argument: the localised home label
// above the count, a floating "Increment" button.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace qorvi::module::example {

class DemoPage final : public QWidget {
  Q_OBJECT

public:
  explicit DemoPage(const QString& title, QWidget* parent = nullptr);

  [[nodiscard]] int counter() const { return _counter; }
  [[nodiscard]] QToolButton* addButton() const { return _add; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  int _counter = 0;
  QLabel* _count;
  QToolButton* _add;
};

}  // namespace qorvi::module::example
