#include "app/module/ipo/pages/ipo_offering/quantity_sheet.h"

#include "app/module/ipo/pages/ipo_offering/offering_paint_p.h"

#include "app/core/utils/formatter/number_formatter.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/sheet/bottom_sheet_container.h"
#include "app/widgets/sheet/sheet_routes.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/ipo_offering_style.h"
#include "navigator/navigator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <cmath>

namespace qorvi::module::ipo {

namespace {


}  // namespace

// ---- one group

QuantityList::QuantityList(std::vector<ShareBoundsItem> items, OfferType way, std::optional<ShareBoundsItem> selected,
                           std::function<void(const ShareBoundsItem&)> onSelected, QWidget* parent)
    : QAbstractScrollArea(parent),
      _items(std::move(items)),
      _way(way),
      _selected(std::move(selected)),
      _onSelected(std::move(onSelected)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  // The texts are made once: the sheet does not follow later changes.
  const l10n::L10n t = l10n::L10n::of(this);
  _texts.reserve(_items.size());
  for (const ShareBoundsItem& item : _items) {
    const auto whole = [](const std::optional<std::int64_t>& v) {
      return core::formatNum(v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt);
    };
    _texts.push_back(whole(item.shareHands) + t.marketTab_hand() + whole(item.shareQty) + t.marketTab_shares() +
                     QStringLiteral("(") +
                     core::formatNum(item.initAmount, {.fractionDigits = 2, .largeShort = true}) +
                     QStringLiteral(" HKD)"));
  }
  theme::AppTheme::repaintOnChange(viewport());
  updateRange();
}

QString QuantityList::rowText(int index) const { return _texts.at(static_cast<std::size_t>(index)); }

bool QuantityList::isSelectable(int index) const {
  const ShareBoundsItem& item = _items.at(static_cast<std::size_t>(index));
  return _way == OfferType::SF ? item.finSelectable : item.cashSelectable;
}

bool QuantityList::isChosen(int index) const {
  return _selected && *_selected == _items.at(static_cast<std::size_t>(index));
}

QRectF QuantityList::rowRect(int index) const {
  const qreal h = theme::IpoOfferingStyle{}.sheetRowHeight;
  return QRectF(0, index * h - verticalScrollBar()->value(), viewport()->width(), h);
}

int QuantityList::rowAt(QPointF at) const {
  const qreal h = theme::IpoOfferingStyle{}.sheetRowHeight;
  const qreal y = at.y() + verticalScrollBar()->value();
  if (y < 0) return -1;
  const int index = static_cast<int>(y / h);
  return index < static_cast<int>(_items.size()) ? index : -1;
}

void QuantityList::updateRange() {
  const qreal h = theme::IpoOfferingStyle{}.sheetRowHeight;
  const int total = static_cast<int>(std::ceil(h * static_cast<qreal>(_items.size())));
  verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(static_cast<int>(h));
}

void QuantityList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateRange();
}

void QuantityList::paintEvent(QPaintEvent* event) {
  const theme::IpoOfferingStyle s = detail::offeringStyleOf(this);
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(detail::pixelFont(font(), s.rowTextSize));
  const QRect dirty = event->rect();
  const int first = std::max(0, rowAt(QPointF(0, dirty.top())));
  for (int i = first; i < static_cast<int>(_items.size()); ++i) {
    const QRectF row = rowRect(i);
    if (row.top() > dirty.bottom()) break;
    const bool selectable = isSelectable(i);
    const bool chosen = isChosen(i);
    const QRectF radio(s.horizontalPadding, row.center().y() - s.radioSize / 2, s.radioSize, s.radioSize);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(chosen && selectable ? s.accent : s.muted, 1.2));
    p.drawEllipse(radio.adjusted(0.6, 0.6, -0.6, -0.6));
    if (chosen) {
      p.setPen(Qt::NoPen);
      p.setBrush(selectable ? s.accent : s.muted);
      p.drawEllipse(radio.adjusted(4, 4, -4, -4));
    }
    p.setPen(selectable ? s.text : s.muted);
    const qreal x = radio.right() + s.radioGap;
    p.drawText(QRectF(x, row.top(), row.width() - x - s.horizontalPadding, row.height()),
               Qt::AlignLeft | Qt::AlignVCenter, _texts[static_cast<std::size_t>(i)]);
  }
}

void QuantityList::choose(int index) {
  if (index < 0 || index >= static_cast<int>(_items.size()) || !isSelectable(index)) return;
  if (_onSelected) _onSelected(_items[static_cast<std::size_t>(index)]);
}

void QuantityList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) choose(rowAt(event->position()));
}

// ---- the sheet

QuantitySheet::QuantitySheet(const IpoOfferViewModel& vm, std::function<void(const ShareBoundsItem&)> onSelected,
                             QWidget* parent)
    : QWidget(parent) {
  const IpoOfferStore& store = vm.store();
  const std::vector<ShareBoundsItem>* groups[2] = {&store.groupAItems.value(), &store.groupBItems.value()};
  auto pick = [this, onSelected = std::move(onSelected)](const ShareBoundsItem& item) {
    if (onSelected) onSelected(item);
    Q_EMIT picked();
  };
  for (int tab = 0; tab < 2; ++tab) {
    if (groups[tab]->empty()) {
      _placeholders[tab] = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this);
    } else {
      _lists[tab] = new QuantityList(*groups[tab], store.offerType.value(), store.selectedItem.value(), pick, this);
    }
  }
  theme::AppTheme::repaintOnChange(this);
  setCurrentTab(0);
}

qreal QuantitySheet::pageTop() const {
  const theme::IpoOfferingStyle s;
  return s.sheetTitleHeight + s.sheetTabHeight;
}

QSize QuantitySheet::sizeHint() const {
  const theme::IpoOfferingStyle s;
  return QSize(360, static_cast<int>(pageTop() + s.sheetPageHeight));
}

QRectF QuantitySheet::tabRect(int tab) const {
  const theme::IpoOfferingStyle s;
  const qreal w = width() / 2.0;
  return QRectF(tab * w, s.sheetTitleHeight, w, s.sheetTabHeight);
}

void QuantitySheet::setCurrentTab(int tab) {
  _tab = std::clamp(tab, 0, 1);
  for (int i = 0; i < 2; ++i) {
    QWidget* page = _lists[i] ? static_cast<QWidget*>(_lists[i]) : static_cast<QWidget*>(_placeholders[i]);
    page->setVisible(i == _tab);
  }
  place();
  update();
}

void QuantitySheet::place() {
  const QRect page(0, static_cast<int>(pageTop()), width(), std::max(0, height() - static_cast<int>(pageTop())));
  for (int i = 0; i < 2; ++i) {
    QWidget* w = _lists[i] ? static_cast<QWidget*>(_lists[i]) : static_cast<QWidget*>(_placeholders[i]);
    w->setGeometry(page);
  }
}

void QuantitySheet::resizeEvent(QResizeEvent*) { place(); }

void QuantitySheet::paintEvent(QPaintEvent*) {
  const theme::IpoOfferingStyle s = detail::offeringStyleOf(this);
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(detail::pixelFont(font(), s.sheetTitleSize, s.headingWeight));
  p.setPen(s.heading);
  p.drawText(QRectF(0, 0, width(), s.sheetTitleHeight), Qt::AlignCenter, t.marketTab_option_subscription_count());
  const QString titles[2] = {t.marketTab_group_jia(), t.marketTab_group_yi()};
  p.setFont(detail::pixelFont(font(), s.rowTextSize, 500));
  for (int i = 0; i < 2; ++i) {
    const QRectF tab = tabRect(i);
    p.setPen(i == _tab ? s.text : s.muted);
    p.drawText(tab, Qt::AlignCenter, titles[i]);
    if (i == _tab) {
      p.fillRect(QRectF(tab.center().x() - s.sheetTabIndicatorWidth / 2, tab.bottom() - s.sheetTabIndicatorHeight,
                        s.sheetTabIndicatorWidth, s.sheetTabIndicatorHeight),
                 s.accent);
    }
  }
  p.fillRect(QRectF(0, pageTop() - 1, width(), 1), s.divider);
}

void QuantitySheet::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < 2; ++i) {
    if (tabRect(i).contains(event->position())) {
      setCurrentTab(i);
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

QCoro::Task<void> QuantitySheet::open(QWidget* context, IpoOfferViewModel& vm) {
  navigator::Navigator* nav = context ? navigator::Navigator::of(context) : nullptr;
  if (!nav) {
    app_core::QORVLog::error(QStringLiteral("ipo quantity sheet: no navigator to show it on"));
    co_return;
  }
  QPointer<IpoOfferViewModel> model(&vm);
  navigator::RoutePtr route = ui::sheetRoute(QStringLiteral("ipo_quantity"), [model](QWidget* parent) {
    auto* sheet = new QuantitySheet(*model, [model](const ShareBoundsItem& item) {
      if (model) model->selectShareBoundsItem(item);
    });
    auto* container = new ui::BottomSheetContainer(sheet, parent);
    QObject::connect(sheet, &QuantitySheet::picked, container, [container] { container->popRoute(); });
    return container;
  });
  QCoro::Task<QVariant> closed = nav->push(route);
  co_await std::move(closed);
}

}  // namespace qorvi::module::ipo
