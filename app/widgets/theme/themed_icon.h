// An icon in a palette colour: a vector image tinted through its shape, or,
// without a path, a glyph of the icon font. The path wins when both are given.
#pragma once

#include "app_theme/color_type.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

class ThemedIcon final : public QWidget {
  Q_OBJECT

public:

  struct Options {
    std::optional<char32_t> icon;
    std::optional<QString> path;
    qreal size = 16;
    theme::ColorType colorType = theme::ColorType::primaryText;
  };

  explicit ThemedIcon(Options options, QWidget* parent = nullptr);

  [[nodiscard]] QColor currentColor() const;
  [[nodiscard]] bool showsImage() const { return _options.path.has_value(); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Options _options;
};

}  // namespace qorvi::ui
