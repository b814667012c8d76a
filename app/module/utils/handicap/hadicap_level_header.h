// The bid-share bar of an order book: the whole bar in the ask colour, the
// left `ratio` of it in the bid colour, the bid share at the left end and the
// ask share at the right end in percent. Compact (16 high, 13 px text) between
// the two sides of the stacked book, else 20 high with 12 px text above the
// side-by-side rows. The grey-market book paints it too.
#pragma once

#include <QMarginsF>
#include <QWidget>
#include <optional>

class QPainter;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::handicap {

class HadicapLevelHeader final : public QWidget {
  Q_OBJECT

public:
  explicit HadicapLevelHeader(bool compact, QWidget* parent = nullptr);

  [[nodiscard]] double ratio() const { return _ratio; }
  // Repaints only when the ratio changed; clamped into [0, 1].
  void setRatio(double ratio);
  [[nodiscard]] bool compact() const { return _compact; }
  // Left and right room around the labels; default from the theme.
  void setInset(std::optional<qreal> inset);
  // Overrides the labels' pixel size.
  void setTextPixelSize(std::optional<int> pixelSize);

  // The ask (background) and bid (bar) colours of the theme: the palette's
  // fall and rise colours (swapped when the user swapped them), one channel
  // pinned per light or dark kind.
  [[nodiscard]] static std::pair<QColor, QColor> colors(const theme::AppTheme& theme);
  // The two labels of a ratio: "62.50%" and "37.50%" for 0.625.
  [[nodiscard]] static std::pair<QString, QString> labels(double ratio);
  [[nodiscard]] static qreal heightFor(bool compact, const theme::AppTheme& theme);
  // The bar into `rect` (the grey-market book paints it inside its own view).
  static void paint(QPainter& painter, const QRectF& rect, double ratio, bool compact, const theme::AppTheme& theme,
                    std::optional<qreal> inset = std::nullopt, std::optional<int> textPixelSize = std::nullopt);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] int paintCount() const { return _paints; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool _compact;
  double _ratio = 0.5;
  std::optional<qreal> _inset;
  std::optional<int> _textPixelSize;
  int _paints = 0;
};

}  // namespace qorvi::module::handicap
