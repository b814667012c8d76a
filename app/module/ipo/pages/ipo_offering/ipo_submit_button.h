// The confirmation page's submit button: the full width, fully rounded, in
// the enabled colour while the client may submit and the disabled colour
// otherwise, the change animated. Every click reaches `onTap`, which does
// the checks: the colour tells, the handler decides.
#pragma once

#include <QColor>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

namespace qorvi::module::ipo {

class IpoSubmitButton final : public QWidget {
  Q_OBJECT

public:
  IpoSubmitButton(QString text, std::function<void()> onTap, QWidget* parent = nullptr);

  void setActive(bool active);
  [[nodiscard]] bool isActive() const { return _active; }
  [[nodiscard]] const QString& text() const { return _text; }
  // The fill shown now (mid-animation too).
  [[nodiscard]] QColor fillNow() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QColor target(bool active) const;

  QString _text;
  std::function<void()> _onTap;
  bool _active = false;
  bool _down = false;
  // 0: disabled colour, 1: enabled colour.
  qreal _mix = 0;
  QVariantAnimation _animation;
};

}  // namespace qorvi::module::ipo
