// A list row of the account and settings pages: the child in a padded box on
// the content background, a hairline divider (the theme's appBar style) over
// its bottom edge, and, with a tap callback, the hand cursor and hover tint.
#pragma once

#include "app/widgets/common/themed_color.h"
#include "app/widgets/mouse/mouse_region.h"

#include <QMargins>
#include <functional>
#include <optional>

namespace qorvi::ui {

class GeneralListTile final : public MouseRegion {
  Q_OBJECT

public:
  struct Options {
    QMargins padding{16, 16, 16, 16};
    // Unset: the palette's `primaryDivider`.
    ThemedColor dividerColor;
    bool showDivider = true;
    std::optional<int> height;
    std::function<void()> onTap;
    // Unset: the palette's `contentBackground`.
    ThemedColor backgroundColor;
  };

  GeneralListTile(QWidget* child, Options options, QWidget* parent = nullptr);

  [[nodiscard]] QRectF dividerRect() const;
  [[nodiscard]] QColor backgroundNow() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void hoverChanged() override { update(); }
  void pressChanged() override { update(); }
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  Options _options;
};

}  // namespace qorvi::ui
