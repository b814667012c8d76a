// A check-box icon that reports taps with the value it shows (not its
// negation): the owner decides what a tap does. Taps also reach what lies
// beneath; without a change callback they are only passed on.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class Checker final : public QWidget {
  Q_OBJECT

public:
  static inline const QString kCheckedIcon = QStringLiteral("assets/images/settings_yigouxuan.svg");
  static inline const QString kUncheckedIcon = QStringLiteral("assets/images/settings_weigouxuan.svg");

  explicit Checker(bool value, std::function<void(bool)> onChanged = {}, qreal size = 16, QWidget* parent = nullptr);

  [[nodiscard]] bool value() const { return _value; }
  void setValue(bool value);
  // The icon shown now and its tint (invalid: the image's own colours).
  [[nodiscard]] QString iconPath() const { return _value ? kCheckedIcon : kUncheckedIcon; }
  [[nodiscard]] QColor tintNow() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool _value;
  std::function<void(bool)> _onChanged;
  qreal _size;
  bool _down = false;
};

}  // namespace qorvi::ui
