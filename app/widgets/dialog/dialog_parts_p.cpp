#include "app/widgets/dialog/dialog_parts_p.h"

#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QPainter>
#include <QScrollArea>

namespace qorvi::ui::dialog_parts {

TipIcon::TipIcon(QString path, int size, QWidget* parent) : QWidget(parent), _path(std::move(path)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
  theme::AppTheme::repaintOnChange(this);
}

QColor TipIcon::tintNow() const {
  return QColor::fromRgba(theme::AppTheme::of(this).isLight() ? kLightIconTint : kDarkIconTint);
}

void TipIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  theme::paintTintedSvg(p, QRectF(rect()), _path, tintNow());
}

QScrollArea* transparentScroll(QWidget* body, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(body);
  // setWidget fills the body's background; the dialog's shows through instead.
  body->setAutoFillBackground(false);
  return scroll;
}

int heightAt(const QWidget* body, int width) {
  return body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
}

}  // namespace qorvi::ui::dialog_parts
