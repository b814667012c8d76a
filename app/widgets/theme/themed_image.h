// Raster pictures that exist once per theme, and the product logo.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace qorvi::ui {

// A picture whose path holds "[themed]", replaced by the current kind's name
// ("white" or "dark"); shown 48 × 48, cropped to cover.
class ThemedImage final : public QWidget {
  Q_OBJECT

public:
  explicit ThemedImage(QString path, QWidget* parent = nullptr);

  // The asset path under the current theme.
  [[nodiscard]] QString resolvedPath() const;
  [[nodiscard]] QSize sizeHint() const override { return {48, 48}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString _path;
};

// The logo, tinted with `color`: "assets/images/[theme]/logo.svg" under the
// current theme when themed, else the light one.
class Logo final : public QWidget {
  Q_OBJECT

public:
  Logo(QColor color, qreal size, bool themed, QWidget* parent = nullptr);

  [[nodiscard]] QString resolvedPath() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor _color;
  qreal _size;
  bool _themed;
};

}  // namespace qorvi::ui
