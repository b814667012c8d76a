// The clickable title bar of a section of the security detail (the order-book
// tab's fund-flow section): the title, then at the right end the subtitle and
// a forward arrow. The whole bar, blank parts included, takes the click.
// Painted as one element; a click anywhere calls onTap.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class SectionHeader final : public QWidget {
  Q_OBJECT

public:
  SectionHeader(QString title, QString subtitle, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] const QString& subtitle() const { return _subtitle; }
  void setTexts(QString title, QString subtitle);

  // Where each part sits for the current width, in the widget's coordinates.
  struct Layout {
    QRectF band;
    QRectF title;
    QRectF subtitle;
    QRectF arrow;
  };
  [[nodiscard]] Layout layout() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString _title;
  QString _subtitle;
  std::function<void()> _onTap;
  bool _pressed = false;
};

}  // namespace qorvi::ui
