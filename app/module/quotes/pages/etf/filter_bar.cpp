#include "app/module/quotes/pages/etf/filter_bar.h"

#include "app/module/utils/filter/filter_dropdown.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::quotes::etf_list {

namespace {

using l10n::L10n;
using l10n::Msg;

constexpr int kFilterWidth = 64;
constexpr int kFilterHeight = 28;

QVector<std::pair<QString, QString>> fixedOptions(std::initializer_list<std::pair<Msg, const char*>> list) {
  QVector<std::pair<QString, QString>> out;
  for (const auto& [label, value] : list) out.append({L10n::text(label), QString::fromLatin1(value)});
  return out;
}

}  // namespace

int FilterBar::issuerPanelHeight(int count) {
  return std::min((std::max(count, 0) + 1) / 4 * kIssuerRowHeight + kIssuerRowHeight, kIssuerPanelMax);
}

FilterBar::FilterBar(ETFViewModel& viewModel, QWidget* parent) : QWidget(parent), _viewModel(viewModel) {
  setObjectName(QStringLiteral("etfFilterBar"));
  setFixedHeight(kHeight);
  ETFStates& s = _viewModel.store();
  _specs[0] = {0, L10n::text(Msg::quotes_etf_type), [&s] { return s.category.value(); },
               [] {
                 return fixedOptions({{Msg::newsTab_24hTabBar1, "all"},
                                      {Msg::marketTab_fund_etf, "ET"},
                                      {Msg::marketTab_leverage_and_reverse_product, "LI"}});
               },
               [](ETFViewModel::FetchArgs& args, const QString& v) { args.category = v; }, [] { return 64; }};
  _specs[1] = {1, L10n::text(Msg::quotes_etf_publisher), [&s] { return s.issuer.value(); },
               [&s] {
                 QVector<std::pair<QString, QString>> out{{L10n::text(Msg::quotes_etf_all), QStringLiteral("all")}};
                 for (const etf::Issuer& issuer : s.issuers.value()) out.append({issuer.name, issuer.symbol});
                 return out;
               },
               [](ETFViewModel::FetchArgs& args, const QString& v) { args.issuer = v; },
               [&s] { return issuerPanelHeight(static_cast<int>(s.issuers->size())); }};
  _specs[2] = {2, L10n::text(Msg::quotes_etf_assets_class), [&s] { return s.underlying.value(); },
               [] {
                 return fixedOptions({{Msg::tradeTab_tabBarText1, "all"},
                                      {Msg::tradeTab_entryType1, "1"},
                                      {Msg::marketTab_merchandise, "3"},
                                      {Msg::marketTab_market_money, "2"},
                                      {Msg::marketTab_diversified_assets, "6"},
                                      {Msg::marketTab_active_goods, "5"}});
               },
               [](ETFViewModel::FetchArgs& args, const QString& v) { args.underlying = v; }, [] { return 105; }};
  for (int flag = 0; flag < 3; ++flag) makeTrigger(flag);
  _panelOpen = s.filterActive.value()[3];
  // Each item follows its own slice: the panels read value and options when
  // they open, so only the look of a trigger and the toggle change here.
  connect(&_viewModel, &state::ChangeNotifier::changed, this, [this] {
    const auto flags = _viewModel.store().filterActive.value();
    for (int flag = 0; flag < 3; ++flag) {
      if (flags[static_cast<std::size_t>(flag)] != _shownActive[flag]) syncTitle(flag);
    }
    if (flags[3] != _panelOpen) {
      _panelOpen = flags[3];
      update(filterRect());
    }
  });
}

void FilterBar::makeTrigger(int flag) {
  const DropdownSpec& spec = _specs[flag];
  _shownActive[flag] = _viewModel.store().filterActive.value()[static_cast<std::size_t>(flag)];
  QPointer<FilterBar> self(this);
  _triggers[flag] = createDropdown(
      [self, flag](QWidget*, const std::function<void(bool)>& close) -> QWidget* {
        return self ? self->buildPanel(flag, close) : new QWidget;
      },
      this, _shownActive[flag],
      [self, flag](bool open) {
        if (self) self->_viewModel.setFilterActive(flag, open);
      },
      spec.title);
  _triggers[flag]->setObjectName(QStringLiteral("etfDropdown%1").arg(flag));
  _triggers[flag]->show();
  place();
}

void FilterBar::syncTitle(int flag) {
  if (!_triggers[flag]) return;
  _shownActive[flag] = _viewModel.store().filterActive.value()[static_cast<std::size_t>(flag)];
  // Only the look changes: the trigger (and any popup it holds) stays.
  auto* old = _triggers[flag]->child();
  auto* title = new DropdownTitle(_specs[flag].title, _shownActive[flag]);
  if (old) title->setFixedHeight(old->height());
  _triggers[flag]->setChild(title);
  place();
}

QWidget* FilterBar::buildPanel(int flag, const std::function<void(bool)>& close) {
  const DropdownSpec& spec = _specs[flag];
  const int height = spec.panelHeight();
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("etfDropdownPanel%1").arg(flag));
  panel->setFixedHeight(height);
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(panel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The panel paints its own background under the scrolling part.
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 8);
  ui::ButtonGroup::Options options;
  for (const auto& [label, value] : spec.options()) options.chips.append(ui::ButtonConfig{label, value, 14, std::nullopt});
  options.selected = spec.current();
  options.columns = 3;
  options.horizontalGap = 16;
  options.cellRatio = 3.25;
  if (flag != 0) options.verticalGap = 10;
  QPointer<FilterBar> self(this);
  const std::function<void(bool)> closeNow = close;
  options.onChanged = [self, flag, closeNow](const QString& value) {
    if (self) self->choose(flag, value);
    closeNow(true);
  };
  auto* group = new ui::ButtonGroup(std::move(options), body);
  group->setObjectName(QStringLiteral("options"));
  // Long issuer lists scroll rather than squeeze their rows.
  group->setMinimumHeight(group->heightForWidth(kDropdownPanelWidth - 32));
  column->addWidget(group);
  column->addStretch(1);
  scroll->setWidget(body);
  // The scroll area fills what it is given; the panel below shows through instead.
  body->setAutoFillBackground(false);
  outer->addWidget(scroll);
  return panel;
}

void FilterBar::choose(int flag, const QString& value) {
  ETFViewModel::FetchArgs args;
  _specs[flag].apply(args, value);
  args.pageNum = 1;
  async::spawn(_viewModel.fetchHkStockETF(false, std::move(args)));
}

QRect FilterBar::filterRect() const {
  const int cell = width() / 4;
  return QRect(3 * cell + (cell - kFilterWidth) / 2, (height() - kFilterHeight) / 2, kFilterWidth, kFilterHeight);
}

void FilterBar::toggleFilter() { _viewModel.setFilterActive(3, !_viewModel.store().filterActive.value()[3]); }

void FilterBar::place() {
  const int cell = width() / 4;
  for (int flag = 0; flag < 3; ++flag) {
    if (!_triggers[flag]) continue;
    const QSize size = _triggers[flag]->sizeHint().expandedTo(QSize(40, 0));
    _triggers[flag]->setGeometry(flag * cell + (cell - size.width()) / 2, (height() - size.height()) / 2,
                                 size.width(), std::min(size.height(), height()));
  }
}

void FilterBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void FilterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && filterRect().contains(event->position().toPoint())) toggleFilter();
}

void FilterBar::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), c.contentBackground);
  const bool open = _viewModel.store().filterActive.value()[3];
  const QColor tone = open ? c.primary : c.primaryText;
  const QRectF box = QRectF(filterRect()).adjusted(0.25, 0.25, -0.25, -0.25);
  QPainterPath outline;
  outline.addRoundedRect(box, 15, 15);
  painter.setPen(QPen(open ? c.primary : c.primaryDivider, 0.5));
  painter.drawPath(outline);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(tone);
  painter.drawText(box.adjusted(8, 0, -18, 0), Qt::AlignCenter, L10n::text(Msg::marketTab_filtrate));
  // The funnel.
  const QPointF top(box.right() - 16, box.center().y() - 4);
  QPainterPath funnel;
  funnel.moveTo(top);
  funnel.lineTo(top.x() + 8, top.y());
  funnel.lineTo(top.x() + 5, top.y() + 4);
  funnel.lineTo(top.x() + 5, top.y() + 8);
  funnel.lineTo(top.x() + 3, top.y() + 7);
  funnel.lineTo(top.x() + 3, top.y() + 4);
  funnel.closeSubpath();
  painter.fillPath(funnel, tone);
  painter.setPen(QPen(c.primaryDivider, 0.5));
  painter.drawLine(QPointF(0, height() - 0.25), QPointF(width(), height() - 0.25));
}

}  // namespace qorvi::module::quotes::etf_list
