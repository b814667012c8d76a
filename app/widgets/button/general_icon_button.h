// A plain icon button: the icon (a tinted SVG or an icon-font glyph) in a box
// with inner spacing, the hand cursor, a light hover tint and no splash.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/mouse/mouse_region.h"

#include <QMargins>
#include <functional>

namespace qorvi::ui {

class GeneralIconButton final : public MouseRegion {
  Q_OBJECT

public:
  struct Icon {
    // An asset path ("assets/images/x.svg"); empty: the glyph.
    QString svgPath;
    char32_t glyph = 0;
    // The glyph's font ("redirodoro" for the shell's own glyphs).
    QString glyphFamily = QStringLiteral("IconFont");
  };

  struct Options {
    qreal iconSize = 24;
    QMargins padding{8, 8, 8, 8};
    Qt::Alignment alignment = Qt::AlignCenter;
    Icon icon;
    ThemedColor color;
    std::function<void()> onPressed;
    Qt::CursorShape cursor = Qt::PointingHandCursor;
  };

  explicit GeneralIconButton(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] QRectF iconRect() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void hoverChanged() override { update(); }
  void pressChanged() override { update(); }
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  Options _options;
};

}  // namespace qorvi::ui
