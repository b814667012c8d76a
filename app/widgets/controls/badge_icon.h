// An icon with a red count badge on its top-right corner: no badge below 1,
// the number up to 99, "99+" above; a circle below 10, a rounded rectangle
// from 10 on. The badge sits 6 px above the icon and 8 px beyond its right
// edge (16 px for "99+") and slides in with a spring when it appears.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {

struct CountBadge {
  QString text;
  bool circle;
};

[[nodiscard]] std::optional<CountBadge> countBadge(int count);

// The badge's box for an icon in `iconBox`; empty without a badge.
[[nodiscard]] QRectF countBadgeRect(const QRectF& iconBox, int count);
// Paints the badge of `count` over the icon's top-right corner, its text in
// `textColor` (the palette's button text); `slide` moves it by fractions of
// its own size (the entrance).
void paintCountBadge(QPainter& painter, const QRectF& iconBox, int count, const QColor& textColor,
                     QPointF slide = {});
// How far a badge can reach above and to the right of its icon.
[[nodiscard]] QMargins countBadgeReach();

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
    // The glyph's font family; the house icon font when empty.
    QString family;
  };

  explicit BadgeIcon(Options options, QWidget* parent = nullptr);
  ~BadgeIcon() override;

  [[nodiscard]] int count() const { return _options.count; }
  void setCount(int count);
  void setColor(std::optional<QColor> color);
  void setOnTap(std::function<void()> onTap);
  [[nodiscard]] QSize sizeHint() const override;
  // Where the icon is drawn; the badge hangs off its top-right corner.
  [[nodiscard]] QRectF iconBox() const;
  // The badge's resting box; empty without one.
  [[nodiscard]] QRectF badgeRect() const { return countBadgeRect(iconBox(), _options.count); }
  // The entrance is still running.
  [[nodiscard]] bool isSliding() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void slideIn();

  Options _options;
  std::unique_ptr<animation::AnimationController> _slide;
  bool _shown = false;
};

}  // namespace qorvi::ui
