#include "app/widgets/dialog/dialog_parts_p.h"

#include "app/widgets/dialog/dialog_text.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

namespace qorvi::ui::dialog_parts {

TipIcon::TipIcon(QString path, int size, QWidget* parent) : QWidget(parent), _path(std::move(path)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
  theme::AppTheme::repaintOnChange(this);
}

QColor TipIcon::tintNow() const { return theme::AppTheme::of(this).styles().dialog.iconTint; }

void TipIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  theme::paintTintedSvg(p, QRectF(rect()), _path, tintNow());
}

HeaderBox::HeaderBox(Style style, QWidget* parent) : QWidget(parent), _style(style) {
  setAttribute(Qt::WA_TranslucentBackground);
  theme::AppTheme::repaintOnChange(this);
}

void HeaderBox::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), _style.radius, _style.radius);
  p.fillPath(shape, c.*_style.background);
  p.setClipPath(shape);
  p.fillRect(QRectF(0, 0, width(), _style.headerHeight), c.hoverBackground);
  if (_style.dividerHeight > 0) {
    p.fillRect(QRectF(0, _style.dividerTop, width(), _style.dividerHeight), c.primaryDivider);
  }
}

DialogText* headerText(const QString& text, int pixelSize) {
  auto* label = new DialogText(text, theme::TextStyle{.pixelSize = pixelSize},
                               ThemedColor::named(theme::ColorType::primaryText));
  label->setWordWrap(false);
  label->setAlignment(Qt::AlignCenter);
  return label;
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

bool claimEscape(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Escape) return false;
  key->accept();
  return true;
}

}  // namespace qorvi::ui::dialog_parts
