#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"

#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qorvi::module::ipo {

theme::IpoCenterStyle centerStyle(const QWidget* context) {
  return theme::IpoCenterStyle::build(theme::AppTheme::of(context).color());
}

QFont centerFont(const QFont& base, qreal pixels, int weight) {
  QFont f = base;
  f.setPixelSize(std::max(1, int(std::lround(pixels))));
  f.setWeight(QFont::Weight(weight));
  return f;
}

QStringList wrapLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  int lastStart = 0;
  for (int i = 0; i < maxLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max<qreal>(1, width));
    lastStart = line.textStart();
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  const bool more = layout.createLine().isValid();
  layout.endLayout();
  // The last line shown takes the rest of the text, cut with an ellipsis.
  if (!lines.isEmpty() && more) {
    lines.last() = QFontMetricsF(font).elidedText(text.mid(lastStart).trimmed(), Qt::ElideRight, width);
  }
  return lines;
}

void IpoCenterTab::makePlaceholder(const QString& objectName) {
  auto* empty = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData);
  empty->setObjectName(objectName);
  _placeholder = new FillRestSection(empty, this);
}

QWidget* IpoCenterTab::placeholder() const { return _placeholder ? _placeholder->child() : nullptr; }

FillRestSection::FillRestSection(QWidget* child, QObject* parent) : SliverSection(parent), _child(child) {
  if (_child) _child->hide();
}

FillRestSection::~FillRestSection() { delete _child.data(); }

qreal FillRestSection::extent(int width) {
  if (!_child) return 0;
  const qreal own = _child->hasHeightForWidth() ? _child->heightForWidth(width) : _child->sizeHint().height();
  ui::SliverScrollView* view = host();
  if (!view) return own;
  const qreal start = std::max<qreal>(0, view->sectionStart(this));
  return std::max(own, view->viewport()->height() - start);
}

void FillRestSection::layout(QWidget* viewport, const ui::SliverConstraints& c) {
  if (!_child) return;
  if (_child->parentWidget() != viewport) _child->setParent(viewport);
  if (!c.inView()) {
    _child->hide();
    return;
  }
  const QSize hint = _child->sizeHint().boundedTo(QSize(c.width, int(c.extent)));
  const int x = (c.width - hint.width()) / 2;
  const int y = int(std::lround(c.top + (c.extent - hint.height()) / 2));
  _child->setGeometry(x, y, hint.width(), hint.height());
  _child->show();
}

void FillRestSection::detach() {
  if (_child) _child->hide();
}

}  // namespace qorvi::module::ipo
