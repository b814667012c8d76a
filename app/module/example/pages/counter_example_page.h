// Two small pages of per-page state: "Button tapped N times" over a floating
// add button. The hook page counts taps; the theme page draws its text in a
// palette colour and its button counts nothing.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace qorvi::module::example {

class CounterExamplePage : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] int counter() const { return _counter; }
  [[nodiscard]] QString text() const;
  [[nodiscard]] QToolButton* addButton() const { return _add; }

protected:
  CounterExamplePage(const QString& title, QWidget* parent);
  void setCounter(int counter);
  [[nodiscard]] QLabel* label() const { return _label; }
  void resizeEvent(QResizeEvent* event) override;

private:
  int _counter = 0;
  QLabel* _label;
  QToolButton* _add;
};

class HooksExample final : public CounterExamplePage {
  Q_OBJECT

public:
  explicit HooksExample(QWidget* parent = nullptr);
};

class ThemeExample final : public CounterExamplePage {
  Q_OBJECT

public:
  explicit ThemeExample(QWidget* parent = nullptr);

protected:
  void changeEvent(QEvent* event) override;

private:
  void applyColour();
};

}  // namespace qorvi::module::example
