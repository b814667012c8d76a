// A small fixed-size button: a box with curved corners, an optional border and
// a centred one-line label, the hand cursor and taps throttled to one per
// 300 ms. It can also carry the hover and press tint of the clickable areas
// (dialog actions do) and be disabled: then it shows no tint, keeps the
// default cursor and takes no tap.
#pragma once

#include "app/widgets/button/pressable.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"

#include <functional>
#include <memory>
#include <optional>

namespace qorvi::core {
class Throttle;
}

namespace qorvi::ui {

class QORVButton final : public MouseRegion, public Pressable {
  Q_OBJECT

public:
  struct Border {
    ThemedColor color;
    qreal width = 1;
  };
  // The tint of MouseForegroundContainer over the whole box.
  struct Overlay {
    bool followTheme = true;
    ThemedColor color;
  };

  struct Options {
    QString text;
    ThemedColor textColor;
    // Used while disabled; unset: textColor.
    ThemedColor disabledTextColor;
    int fontSize = 14;
    int fontWeight = 500;
    ThemedColor backgroundColor;
    std::optional<Border> border;
    qreal width = 100;
    qreal height = 32;
    qreal radius = 4;
    std::function<void()> onTap;
    bool enabled = true;
    std::optional<Overlay> overlay;
  };

  explicit QORVButton(Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~QORVButton() override;

  [[nodiscard]] const Options& options() const { return _options; }
  void setText(const QString& text);
  void setButtonEnabled(bool enabled);
  void setOnTap(std::function<void()> onTap) { _options.onTap = std::move(onTap); }

  [[nodiscard]] QColor textColorNow() const;
  [[nodiscard]] QColor backgroundNow() const;
  // The hover or press tint now; invalid when none shows.
  [[nodiscard]] QColor overlayNow() const;

  void press() override;
  [[nodiscard]] bool canPress() const override { return _options.enabled; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void hoverChanged() override { update(); }
  void pressChanged() override { update(); }
  void tap() override { press(); }
  void paintEvent(QPaintEvent* event) override;

private:
  void apply();

  Options _options;
  std::unique_ptr<core::Throttle> _throttle;
};

}  // namespace qorvi::ui
