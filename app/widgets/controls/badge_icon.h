// An icon with a red count badge on its top-right corner: no badge below 1,
// the number up to 99, "99+" above; a circle below 10, a rounded rectangle
// otherwise.
#pragma once

#include <QColor>
#include <QMargins>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace qorvi::ui {

struct CountBadge {
  QString text;
  bool circle;
};

[[nodiscard]] std::optional<CountBadge> countBadge(int count);

// The badge's box for an icon in `iconBox`; empty without a badge.
[[nodiscard]] QRectF countBadgeRect(const QRectF& iconBox, int count);
// Paints the badge of `count` over the icon's top-right corner.
void paintCountBadge(QPainter& painter, const QRectF& iconBox, int count);

class BadgeIcon final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    char32_t icon = 0;  // a glyph of the house icon font
    int count = 0;
    std::function<void()> onTap;
    std::optional<QColor> color;  // default: the primary text colour
    qreal size = 22;
    QMargins margin;
  };

  explicit BadgeIcon(Options options, QWidget* parent = nullptr);

  [[nodiscard]] int count() const { return _options.count; }
  void setCount(int count);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QRectF iconBox() const;

  Options _options;
};

}  // namespace qorvi::ui
