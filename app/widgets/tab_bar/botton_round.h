// A rounded outline text button: the title in the theme's primary colour
// inside a one-pixel outline of the same colour, with room above it. A click
// anywhere on it calls `onTap`.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class BottonRound final : public QWidget {
  Q_OBJECT

public:
  BottonRound(QString title, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] const QString& title() const { return _title; }
  // The outline's box (below the space above it).
  [[nodiscard]] QRectF outlineRect() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont titleFont() const;

  QString _title;
  std::function<void()> _onTap;
};

}  // namespace qorvi::ui
