// A clickable area that lays a tinted box with curved corners over its child
// while the pointer is over it or holds it down, with the hand cursor. Right
// clicks stop here, so an enclosing row does not take them as its own.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"

#include <functional>
#include <limits>

namespace qorvi::ui {

class MouseForegroundContainer final : public MouseRegion {
  Q_OBJECT

public:
  // A width or height of kFill takes the whole side of the container.
  static constexpr qreal kFill = std::numeric_limits<qreal>::infinity();

  struct Options {
    qreal radius = 0;
    qreal width = kFill;
    qreal height = kFill;
    bool enabled = true;
    std::function<void()> onTap;
    bool followTheme = true;
    // Base of the tint when following the theme; unset: black on light, white on dark.
    ThemedColor overlayColor;
  };

  MouseForegroundContainer(QWidget* child, Options options, QWidget* parent = nullptr);

  // The tint for these flags; invalid when neither is set.
  [[nodiscard]] static QColor createForeground(bool hovered, bool pressed, bool followTheme,
                                               const QColor& overlayColor, bool lightTheme);

  [[nodiscard]] const Options& options() const { return _options; }
  void setEnabledState(bool enabled);
  void setOnTap(std::function<void()> onTap);
  // Passes the tap through a 300 ms throttle: the first tap runs at once, the
  // taps in the 300 ms after it are dropped.
  MouseForegroundContainer* throttle(clock::Clock& clock = clock::defaultClock());

  // The tint shown now; invalid when no overlay is shown.
  [[nodiscard]] QColor currentForeground() const;
  [[nodiscard]] QRectF overlayRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void hoverChanged() override { refresh(); }
  void pressChanged() override { refresh(); }
  void tap() override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class Overlay;
  void apply();
  void refresh();

  Options _options;
  Overlay* _overlay;
};

}  // namespace qorvi::ui
