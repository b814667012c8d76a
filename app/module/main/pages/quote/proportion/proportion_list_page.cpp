#include "app/module/main/pages/quote/proportion/proportion_list_page.h"

#include "app/module/main/pages/quote/proportion/constituent_list_container.h"
#include "app/module/main/pages/quote/proportion/proportion_left_page.h"
#include "app/module/main/pages/quote/proportion/proportion_refresh.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/mouse/mouse_detector.h"
#include "app/widgets/panel/title_panel.h"

#include "app_theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

using ListStyle = ProportionListPageStyle;

ProportionListPage::ProportionListPage(core::MarketType market, ProportionControllerViewModel* tabSource, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("proportionListPage"));
  _content = new QWidget;
  _content->setObjectName(QStringLiteral("proportionListContent"));
  _content->setMinimumWidth(ListStyle::kMinWidth);
  auto* row = new QHBoxLayout(_content);
  row->setContentsMargins(ListStyle::kMargin, ListStyle::kMargin, ListStyle::kMargin, ListStyle::kMargin);
  row->setSpacing(ListStyle::kGap);
  _left = new ProportionLeftPage(market, tabSource, _content);
  _left->setFixedWidth(ListStyle::kLeftWidth);
  row->addWidget(_left);

  _constituents = new ConstituentListContainer(market);
  _panel = new ui::TitlePanel({
      .title = l10n::L10n::of(this).marketTab_constituent(),
      .body = _constituents,
      .showSortArrows = false,
      .direction = core::PanelDirection::last,
      .showRefresh = true,
      .refreshOnHover = true,
      .onRefresh = [market]() -> QCoro::Task<void> {
        QCoro::Task<void> run =
            proportion_refresh::refreshGroupThenReportBMP(ConstituentListContainer::kRefreshGroup, market);
        co_await std::move(run);
      },
  });
  _panel->setObjectName(QStringLiteral("constituentPanel"));
  row->addWidget(_panel, 1);
  l10n::L10nProvider::shared().listen(this, [this] { _panel->setTitle(l10n::L10n::of(this).marketTab_constituent()); });

  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("proportionListScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidget(_content);
  // The page paints its own ground; the scroll area shows it through.
  _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  _scroll->viewport()->setAutoFillBackground(false);
  _content->setAutoFillBackground(false);
  auto* page = new ui::MouseDetector(
      _scroll,
      {.onExit = [this](QPointF) { _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); },
       .onEnter = [this](QPointF) { _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); }},
      this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(page);
  theme::AppTheme::repaintOnChange(this);
}

void ProportionListPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
