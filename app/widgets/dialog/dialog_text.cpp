#include "app/widgets/dialog/dialog_text.h"

#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"

#include <QPointer>

namespace qorvi::ui {

DialogText::DialogText(const QString& text, theme::TextStyle style, ThemedColor color, QWidget* parent)
    : QLabel(parent), _style(theme::pcThemedFont(std::move(style))), _color(std::move(color)) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setText(text);
  setFont(_style.font(font()));
  applyTheme();
  QPointer<DialogText> self(this);
  theme::AppTheme::watch(this, [self](theme::AppTheme&) {
    if (self) self->applyTheme();
  });
}

QColor DialogText::colorNow() const {
  QColor c = _color.resolve(theme::AppTheme::of(this));
  if (!c.isValid() && _style.color) c = *_style.color;
  return c.isValid() ? c : theme::AppTheme::of(this).color().primaryText;
}

void DialogText::applyTheme() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colorNow());
  setPalette(p);
}

}  // namespace qorvi::ui
