// The small badges drawn beside a security: an SVG image of fixed height, or a
// short upper-case text on a coloured rounded box.
#pragma once

#include "app_theme/on_fill_style.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QWidget>
#include <functional>

class QSvgRenderer;

namespace qorvi::core {

class SymbolBadge final : public QWidget {
  Q_OBJECT

public:
  struct TextLook {
    QColor background;
    std::function<QColor()> textColor;  // read at paint time (theme colours change)
    QMarginsF padding;
    qreal rightMargin = 0;
    qreal fixedHeight = 0;  // 0: padding plus one line of text
    qreal radius = 1;
    int pixelSize = 8;
    int weight = 400;
  };

  // An image badge `height` high, its width following the image's aspect.
  static SymbolBadge* image(const QString& resourcePath, qreal height, QWidget* parent = nullptr);
  static SymbolBadge* text(const QString& text, TextLook look, QWidget* parent = nullptr);

  [[nodiscard]] bool isImage() const { return _svg != nullptr; }
  [[nodiscard]] QString imagePath() const { return _imagePath; }
  [[nodiscard]] QString badgeText() const { return _text; }
  [[nodiscard]] QColor background() const { return _look.background; }
  [[nodiscard]] QColor textColor() const { return _look.textColor ? _look.textColor() : theme::onFillStyle().ink; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  explicit SymbolBadge(QWidget* parent);
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] QSizeF textBoxSize() const;

  QSvgRenderer* _svg = nullptr;
  QString _imagePath;
  qreal _imageHeight = 0;
  QString _text;
  TextLook _look;
};

}  // namespace qorvi::core
