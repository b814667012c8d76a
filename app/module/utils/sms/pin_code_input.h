// The six-box SMS-code field: digits only, typed one by one (pasting is
// refused), each new digit sliding into its box. onChanged hears the whole
// text on every change, onCompleted the six digits.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace qorvi::module {

class PinCodeInput final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kLength = 6;
  static constexpr int kBoxWidth = 40;
  static constexpr int kBoxHeight = 49;

  struct Options {
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onCompleted;
    bool autofocus = true;
    // The digits' weight (the retrieval pages draw them bold).
    int digitWeight = 500;
  };

  explicit PinCodeInput(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const QString& text() const { return _text; }
  void clear();
  // The box of digit `index` (0 … 5).
  [[nodiscard]] QRect boxRect(int index) const;
  // The box that takes the next digit (the last one when all are filled).
  [[nodiscard]] int activeIndex() const { return qMin(int(_text.size()), kLength - 1); }
  // How far the newest digit has slid in (0 … 1).
  [[nodiscard]] qreal slideProgress() const { return _slide; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void setText(QString text);

  Options _options;
  QString _text;
  QVariantAnimation* _animation;
  qreal _slide = 1;
  bool _focusedOnce = false;
};

}  // namespace qorvi::module
