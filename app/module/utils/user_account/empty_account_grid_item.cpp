#include "app/module/utils/user_account/empty_account_grid_item.h"

#include "app/widgets/theme/themed_image.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_tab_style.h"
#include "app_theme/text_style.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module {
namespace {

const theme::EmptyAccountGridItemStyle kStyle;

QFont lineFont(const QFont& base, int pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(base);
}

qreal lineHeight(int pixelSize) { return pixelSize * kStyle.lineHeight; }

}  // namespace

EmptyAccountGridItem::EmptyAccountGridItem(QString icon, QString desc, QString title, QWidget* parent)
    : QWidget(parent), _desc(std::move(desc)), _title(std::move(title)) {
  setObjectName(QStringLiteral("emptyAccountGridItem"));
  _icon = new ui::ThemedImage(std::move(icon), this);
  theme::AppTheme::repaintOnChange(this);
}

QRectF EmptyAccountGridItem::titleRect() const {
  const qreal left = kStyle.iconSize + kStyle.iconGap;
  const qreal block = lineHeight(kStyle.titlePixelSize) + kStyle.titleGap + lineHeight(kStyle.descPixelSize);
  const qreal top = (height() - block) / 2;
  return {left, top, std::max<qreal>(0, width() - left), lineHeight(kStyle.titlePixelSize)};
}

QRectF EmptyAccountGridItem::descRect() const {
  const QRectF title = titleRect();
  return {title.left(), title.bottom() + kStyle.titleGap, title.width(), lineHeight(kStyle.descPixelSize)};
}

QSize EmptyAccountGridItem::sizeHint() const {
  const QFontMetricsF title(lineFont(font(), kStyle.titlePixelSize, kStyle.titleWeight));
  const QFontMetricsF desc(lineFont(font(), kStyle.descPixelSize));
  const qreal text = std::max(title.horizontalAdvance(_title), desc.horizontalAdvance(_desc));
  const qreal lines = lineHeight(kStyle.titlePixelSize) + kStyle.titleGap + lineHeight(kStyle.descPixelSize);
  return {int(std::ceil(kStyle.iconSize + kStyle.iconGap + text)), int(std::ceil(std::max(kStyle.iconSize, lines)))};
}

QSize EmptyAccountGridItem::minimumSizeHint() const {
  return {int(kStyle.iconSize + kStyle.iconGap), int(kStyle.iconSize)};
}

void EmptyAccountGridItem::resizeEvent(QResizeEvent*) {
  const int side = int(kStyle.iconSize);
  _icon->setGeometry(0, (height() - side) / 2, side, side);
}

void EmptyAccountGridItem::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const auto line = [&](const QRectF& box, const QString& text, const QFont& f, const QColor& color) {
    p.setFont(f);
    p.setPen(color);
    const QString shown = QFontMetricsF(f).elidedText(text, Qt::ElideRight, box.width());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  };
  line(titleRect(), _title, lineFont(font(), kStyle.titlePixelSize, kStyle.titleWeight), palette.primaryText);
  line(descRect(), _desc, lineFont(font(), kStyle.descPixelSize), palette.tertiaryText);
}

EmptyAccountGridItem* emptyAccountGridItem(const QString& icon, const QString& desc, const QString& title,
                                           QWidget* parent) {
  return new EmptyAccountGridItem(icon, desc, title, parent);
}

}  // namespace qorvi::module
