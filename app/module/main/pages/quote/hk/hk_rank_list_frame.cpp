#include "app/module/main/pages/quote/hk/hk_rank_list_frame.h"

#include "app/module/main/pages/quote/components/quote_bottom_bmp_tip_widget.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/table/grid_view.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

tables::RankList::Options tableOptions(bool rightBorder) {
  return {.needBorderRight = rightBorder, .isSupportHotKey = true, .subscribeVisibleRows = true};
}

}  // namespace

HKRankListFrame::HKRankListFrame(RankListFrameOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {}

HKRankListFrame::~HKRankListFrame() {
  // A non-reactive builder leaves the view model's listeners to its owner.
  if (_model) _model->dispose();
}

bool HKRankListFrame::isBMP(core::MarketType market) { return providers::PermissionManager::shared().isBMP(market); }

int HKRankListFrame::hkListPageSize() { return isBMP(core::MarketType::hk) ? 20 : 50; }

QWidget* HKRankListFrame::makeTable(tables::TableBaseViewModelBase& model, std::function<void()> init) {
  _table = new tables::RankList(&model, tableOptions(_options.rightBorder));
  frame::afterFirstFrame(_table->view()->viewport(), [this, init = std::move(init)] {
    init();
    ready();
  });
  return _table;
}

void HKRankListFrame::place(QWidget* body, tables::TableBaseViewModelBase& model) {
  _model = &model;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto reload = [model = QPointer<tables::TableBaseViewModelBase>(&model)]() -> QCoro::Task<void> {
    if (!model) co_return;
    QCoro::Task<void> t = model->refresh();
    co_await std::move(t);
  };
  _refresh = new ui::RefreshContainer(body, reload, _options.refreshGroup);
  QWidget* refreshed = _refresh;
  if (!_options.alsoRefreshGroup.isEmpty()) {
    refreshed = new ui::RefreshContainer(_refresh, std::move(reload), _options.alsoRefreshGroup);
  }
  refreshed->setParent(this);
  column->addWidget(refreshed, 1);
  if (!_options.bmpTip) return;
  _tip = new QuoteBottomBMPTipWidget(isBMP(_options.market), this);
  column->addWidget(_tip);
  if (_options.tipFollowsPermission) {
    providers::PermissionManager::shared().listen(_tip, [tip = _tip, market = _options.market] {
      tip->setShow(isBMP(market));
    });
  }
}

void HKRankListFrame::ready() {
  onReady();
  if (_options.reportBmpUse) async::spawn(providers::PermissionManager::shared().statisticBMP(_options.market));
}

}  // namespace qorvi::module::main
