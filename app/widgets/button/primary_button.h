// The large pill-shaped action button of the login, account, password and
// settings pages. It takes every click but acts only while enabled, and drops
// a press that follows an accepted one by less than 300 ms.
#pragma once

#include "app/widgets/button/pressable.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/mouse/mouse_region.h"
#include "app_theme/text_style.h"
#include "clock/clock.h"

#include <QMargins>
#include <functional>
#include <memory>

namespace qorvi::core {
class Throttle;
}

namespace qorvi::ui {

class PrimaryButton final : public MouseRegion, public Pressable {
  Q_OBJECT

public:
  struct Options {
    bool disabled = false;
    std::function<void()> onPressed;
    QString text;
    // Merged over the label style.
    theme::TextStyle textStyle;
    // Unset: the palette's `primary`.
    ThemedColor backgroundColor;
    QMargins padding;
  };

  explicit PrimaryButton(Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~PrimaryButton() override;

  [[nodiscard]] const Options& options() const { return _options; }
  void setDisabled(bool disabled);
  void setText(const QString& text);
  void setOnPressed(std::function<void()> onPressed) { _options.onPressed = std::move(onPressed); }

  // What the button shows now, read from the theme.
  [[nodiscard]] QColor backgroundNow() const;
  [[nodiscard]] QColor labelColorNow() const;
  [[nodiscard]] QFont labelFont() const;

  void press() override;
  [[nodiscard]] bool canPress() const override { return !_options.disabled; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void hoverChanged() override { update(); }
  void pressChanged() override { update(); }
  void tap() override { press(); }
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] theme::TextStyle labelStyle() const;

  Options _options;
  std::unique_ptr<core::Throttle> _throttle;
};

}  // namespace qorvi::ui
