#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_page.h"

#include "app/module/main/pages/quote/components/owned_app_action.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "frame/first_frame.h"

#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

constexpr int kBarHeight = 32;
constexpr core::WarrantStatisticsType kTabTypes[2] = {core::WarrantStatisticsType::D, core::WarrantStatisticsType::B};

}  // namespace

HKWarrantsRankPageContainer::HKWarrantsRankPageContainer(core::WarrantStatisticsType type, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("hkWarrantsRank%1").arg(HKWarrantsRankViewModel::typeName(type)));
  auto* builder = new view_model::ViewModelBuilder<HKWarrantsRankViewModel>(
      {.create = [type] { return std::make_shared<HKWarrantsRankViewModel>(type); },
       .builder = [this](QWidget&, HKWarrantsRankViewModel& model) -> QWidget* {
         if (!_table) {
           _table = new tables::RankList(&model, {.needBorderRight = false, .isSupportHotKey = true, .subscribeVisibleRows = true});
           _table->setFixedWidth(HKWarrantsRankViewModel::kTableWidth);
           // The table covers the builder: its first frame is the table's.
           frame::afterFirstFrame(_table->view()->viewport(), [m = QPointer<HKWarrantsRankViewModel>(&model)] {
             if (m) m->init();
           });
         }
         return _table;
       },
       .reactive = false},
      this);
  _model = &builder->model();
  auto* refresh = new ui::RefreshContainer(
      builder,
      [model = QPointer<HKWarrantsRankViewModel>(_model)]() -> QCoro::Task<void> {
        if (model) co_await model->refresh();
      },
      QStringLiteral("hk_warrants_rank"), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(refresh);
}

HKWarrantsRankPageContainer::~HKWarrantsRankPageContainer() { _model->dispose(); }

HKWarrantsRank::HKWarrantsRank(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hkWarrantsRankTabs"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _controller = std::make_unique<ui::TabController>(2, 0, this);
  ui::CustomTabBar::Options o;
  o.tabs = {l10n::L10n::text(l10n::Msg::main_market_turbine), l10n::L10n::text(l10n::Msg::main_market_cbbc)};
  o.tabController = _controller.get();
  o.isScrollable = true;
  o.fontSize = 14;
  o.indicatorThickness = 0;
  o.indicatorColor = ui::ThemedColor::fixed(Qt::transparent);
  _tabBar = new ui::CustomTabBar(o, this);
  _tabBar->setFixedHeight(kBarHeight);
  column->addWidget(_tabBar, 0, Qt::AlignLeft);
  column->addSpacing(1);
  _stack = new QStackedWidget(this);
  // A tab's table is made when the tab is first shown, so a hidden tab's
  // first page does not take panel D away from the tab in view.
  const auto ensure = [this](int i) {
    if (_pages[std::size_t(i)]) return;
    _pages[std::size_t(i)] = new HKWarrantsRankPageContainer(kTabTypes[i], _stack);
    _stack->insertWidget(i == 0 ? 0 : _stack->count(), _pages[std::size_t(i)]);
  };
  ensure(0);
  column->addWidget(_stack, 1);
  connect(_controller.get(), &ui::TabController::changed, this, [this, ensure] {
    const int index = _controller->index();
    if (index == _shown || index < 0 || index > 1) return;
    _shown = index;
    ensure(index);
    _stack->setCurrentWidget(_pages[std::size_t(index)]);
    const QString type = HKWarrantsRankViewModel::typeName(kTabTypes[index]);
    invokeAppAction(HKWarrantsRankViewModel::kTabChangeAction + type, {{QStringLiteral("type"), type}});
  });
  theme::AppTheme::repaintOnChange(this);
}

HKWarrantsRank::~HKWarrantsRank() = default;

void HKWarrantsRank::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(QRect(0, kBarHeight, width(), 1), theme::AppTheme::of(this).color().primaryDivider);
}

}  // namespace qorvi::module::main
