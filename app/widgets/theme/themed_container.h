// A box on one of the theme's backgrounds. A given decoration keeps its
// border and corner radius but always gets the theme's colour as its fill.
#pragma once

#include "app_theme/text_level.h"

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

struct BoxDecoration {
  std::optional<QColor> color;
  qreal radius = 0;
  QColor borderColor;
  qreal borderWidth = 0;
};

class ThemedContainer final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    std::optional<BoxDecoration> decoration;
    std::optional<int> width;
    std::optional<int> height;
    QMargins margin;
    QMargins padding;
    bool clip = false;
  };

  ThemedContainer(theme::BackgroundType background, QWidget* child, Options options, QWidget* parent = nullptr);
  ThemedContainer(theme::BackgroundType background, QWidget* child = nullptr, QWidget* parent = nullptr)
      : ThemedContainer(background, child, Options{}, parent) {}

  [[nodiscard]] QWidget* child() const { return _child; }
  // The decoration painted now: the given one (or a plain one) in the theme's colour.
  [[nodiscard]] BoxDecoration effectiveDecoration() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  theme::BackgroundType _background;
  QWidget* _child;
  Options _options;
};

}  // namespace qorvi::ui
