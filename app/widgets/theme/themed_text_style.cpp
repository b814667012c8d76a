#include "app/widgets/theme/themed_text_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QVBoxLayout>

namespace qorvi::ui {

ThemedTextStyle::ThemedTextStyle(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), _child(child), _options(std::move(options)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (_child != nullptr) layout->addWidget(_child);
  apply();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { apply(); });
}

theme::TextStyle ThemedTextStyle::effectiveStyle() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::CustomColor& palette = theme.color();
  theme::TextStyle base;
  base.pixelSize = theme.styles().themedContent.textPixelSize;
  base.color = _options.colorType ? theme::toColor(*_options.colorType, palette)
                                  : theme::textColor(_options.level, palette);
  return _options.style ? base.merge(*_options.style) : base;
}

void ThemedTextStyle::apply() {
  const theme::TextStyle style = effectiveStyle();
  // A switch changes colours, not sizes: leave the font alone unless it
  // differs, since a font change relays out the whole subtree.
  const QFont f = style.font(font());
  if (f != font() || !testAttribute(Qt::WA_SetFont)) setFont(f);
  if (palette().color(QPalette::WindowText) == *style.color && testAttribute(Qt::WA_SetPalette)) return;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, *style.color);
  p.setColor(QPalette::Text, *style.color);
  setPalette(p);
}

ThemedTextStyle* ThemedTextStyle::wrap(QWidget* child, theme::TextLevel level, QWidget* parent) {
  Options options;
  options.level = level;
  return new ThemedTextStyle(child, std::move(options), parent);
}

}  // namespace qorvi::ui
