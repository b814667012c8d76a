#include "app/widgets/text/font_size_fitter.h"

#include "state/provider_scope.h"

#include <QEvent>
#include <QFont>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::ui {

TextScaler TextScaler::of(const QWidget* widget) { return state::environmentOr<TextScaler>(widget, TextScaler{}); }

void TextScaler::setAmbient(QWidget* widget, TextScaler scaler) {
  state::ProviderScope::of(widget).setEnvironment<TextScaler>(std::move(scaler));
  // Fitters below take the new factor (outer ones first), and whatever paints
  // text below paints again.
  for (FontSizeFitter* fitter : widget->findChildren<FontSizeFitter*>()) fitter->refresh();
  widget->update();
}

QFont TextScaler::scaledFont(QFont font, double pixelSize, const QWidget* widget) {
  font.setPixelSize(std::max(1, qRound(of(widget).scale(pixelSize))));
  return font;
}

FontSizeFitter::FontSizeFitter(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(child);
  refresh();
}

bool FontSizeFitter::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) refresh();
  return QWidget::event(event);
}

void FontSizeFitter::refresh() {
  const double factor = TextScaler::of(parentWidget()).factor;
  state::ProviderScope::of(this).setEnvironment<TextScaler>(TextScaler{factor, {}});
  update();
}

}  // namespace qorvi::ui
