#include "app/module/utils/watchlist/lists/watchlist_menu.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/accessibility/painted_parts.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/svg_icon.h"
#include "utils/enum_support.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::watchlist {

namespace {

constexpr int kCaptionPixelSize = 12;
constexpr int kToggleBox = 30;
constexpr int kToggleGlyph = 16;
constexpr int kRefreshSize = 18;
constexpr int kSortIconWidth = 5;
constexpr int kSortIconHeight = 10;
constexpr int kSortIconGap = 2;
constexpr int kHeaderEndGap = 8;
constexpr int kSidePadding = 12;
constexpr char32_t kTimeSharingGlyph = 0xE642;

QString caption() { return l10n::L10n{}.selfTab_selfSelect_stockName(); }

QFont captionFont() {
  QFont f;
  f.setPixelSize(kCaptionPixelSize);
  return f;
}

}  // namespace

WatchlistSortHeader::WatchlistSortHeader(QString title, WatchStocksSortInfo info, std::function<void()> onSort,
                                         QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _info(info), _onSort(std::move(onSort)) {
  setObjectName(QStringLiteral("btn_watch_list_sort_") + utils::enumText(_info.sortKey));
  setCursor(_info.showSortIcon ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFixedHeight(30);
  ui::setPaintedParts(this, [this] {
    return QList<ui::PaintedPart>{{QStringLiteral("icon_watch_list_sort"), iconRect().toAlignedRect()}};
  });
}

QRectF WatchlistSortHeader::iconRect() const {
  if (!_info.showSortIcon) return {};
  return {width() - static_cast<qreal>(kSortIconWidth), (height() - kSortIconHeight) / 2.0, kSortIconWidth,
          kSortIconHeight};
}

QString WatchlistSortHeader::pictureName() const {
  if (!_info.showSortIcon) return {};
  switch (_info.sortType) {
    case table::ColumnSortType::DESC: return QStringLiteral("jiangxu");
    case table::ColumnSortType::ASC: return QStringLiteral("shengxu");
    default: return QStringLiteral("quxiaopaixu");
  }
}

QSize WatchlistSortHeader::sizeHint() const {
  const int iconW = _info.showSortIcon ? kSortIconGap + kSortIconWidth : 0;
  return {static_cast<int>(std::ceil(QFontMetricsF(captionFont()).horizontalAdvance(_title))) + iconW, 30};
}

void WatchlistSortHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  const QFont f = captionFont();
  const qreal iconW = _info.showSortIcon ? kSortIconGap + kSortIconWidth : 0;
  const qreal titleW = QFontMetricsF(f).horizontalAdvance(_title);
  const qreal right = width();
  const qreal titleLeft = std::max<qreal>(0, right - iconW - titleW);
  p.setFont(f);
  p.setPen(palette.secondaryText);
  p.drawText(QRectF(titleLeft, 0, std::min(titleW + 1, right - iconW), height()), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(f).elidedText(_title, Qt::ElideRight, right - iconW));
  if (_info.showSortIcon) {
    theme::paintTintedSvg(p, iconRect(), QStringLiteral("assets/images/") + pictureName() + QStringLiteral(".svg"),
                          QColor());
  }
}

void WatchlistSortHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (!_info.showSortIcon || !_onSort) return;
  _onSort();
  (void)config::statistic::SelfSelectTabEvent::selfSelectListSort(utils::enumText(_info.sortKey)).report();
}

WatchlistMenu::WatchlistMenu(Options options, QWidget* parent) : QWidget(parent), _o(std::move(options)) {
  setFixedHeight(_o.height);
  ui::setPaintedParts(this, [this] {
    return QList<ui::PaintedPart>{{QStringLiteral("icon_watch_list_time_sharing"), toggleRect()}};
  });
  _first = new WatchlistSortHeader(_o.firstTitle, _o.first, _o.onSortFirst, this);
  _second = new WatchlistSortHeader(_o.secondTitle, _o.second, _o.onSortSecond, this);
  if (_o.onRefresh) {
    _refresh = new ui::RefreshLoadingButton(_o.onRefresh, this);
    _refresh->setFixedSize(kRefreshSize, kRefreshSize);
  }
  place();
}

QRect WatchlistMenu::toggleRect() const {
  if (!_o.showTimeSharingToggle) return {};
  const int captionW = static_cast<int>(std::ceil(QFontMetricsF(captionFont()).horizontalAdvance(
      caption())));
  return {kSidePadding + captionW, (height() - kToggleBox) / 2, kToggleBox, kToggleBox};
}

void WatchlistMenu::place() {
  const int right = width() - kSidePadding;
  const int secondLeft = right - kCellWidth;
  const int firstLeft = secondLeft - kCellWidth - 20;  // the price column is 84 wide
  const int headerTop = (height() - 30) / 2;
  _second->setGeometry(secondLeft, headerTop, kCellWidth - 4, 30);
  _first->setGeometry(firstLeft, headerTop, kCellWidth + 20 - kHeaderEndGap, 30);
  if (_refresh) {
    const QRect t = toggleRect();
    const int captionW = static_cast<int>(std::ceil(QFontMetricsF(captionFont()).horizontalAdvance(
        caption())));
    const int x = t.isNull() ? kSidePadding + captionW + 6 : t.right() + 1;
    _refresh->move(x, (height() - kRefreshSize) / 2);
  }
}

void WatchlistMenu::resizeEvent(QResizeEvent*) { place(); }

void WatchlistMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& appTheme = theme::AppTheme::of(this);
  const auto& palette = appTheme.color();
  p.fillRect(rect(), palette.background);
  p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), palette.primaryDivider);
  p.setFont(captionFont());
  p.setPen(palette.secondaryText);
  p.drawText(QRect(kSidePadding, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, caption());
  if (_o.showTimeSharingToggle) {
    const QColor c = _o.isTimeSharingHidden ? palette.tertiaryText : palette.secondary;
    theme::paintIconGlyph(p, toggleRect(), kTimeSharingGlyph, kToggleGlyph, c);
  }
}

void WatchlistMenu::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && toggleRect().contains(event->position().toPoint()) && _o.onToggle) {
    _o.onToggle();
  }
}

}  // namespace qorvi::module::watchlist
