// The full-width action button of the trade two-factor page (the theme's
// loadingButton style): `primary` while it can be pressed and the style's
// disabled colour otherwise; while loading it shows a white 8-tick spinner
// and the loading text. Clicks act only when
// enabled and not loading; the hover and press tint shows either way.
#pragma once

#include "app/widgets/button/pressable.h"
#include "app/widgets/mouse/mouse_region.h"

#include <functional>

namespace qorvi::theme {
struct LoadingButtonStyle;
}

namespace qorvi::ui {

class LoadingProgressIndicator;

class LoadingButton final : public MouseRegion, public Pressable {
  Q_OBJECT

public:
  struct Options {
    QString loadingText;
    QString text;
    bool enabled = true;
    bool loading = false;
    // Receives the button (the context the action runs in).
    std::function<void(QWidget* context)> onPressed;
  };

  explicit LoadingButton(Options options, QWidget* parent = nullptr);

  [[nodiscard]] const Options& options() const { return _options; }
  void setEnabledState(bool enabled);
  void setLoading(bool loading);

  [[nodiscard]] QColor backgroundNow() const;
  [[nodiscard]] QString shownText() const;
  [[nodiscard]] LoadingProgressIndicator* spinner() const { return _spinner; }

  void press() override;
  [[nodiscard]] bool canPress() const override { return _options.enabled && !_options.loading; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void hoverChanged() override { update(); }
  void pressChanged() override { update(); }
  void tap() override { press(); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] QFont textFont() const;
  [[nodiscard]] const theme::LoadingButtonStyle& buttonStyle() const;
  void placeContent();

  Options _options;
  LoadingProgressIndicator* _spinner;
};

}  // namespace qorvi::ui
