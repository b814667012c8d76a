#include "app/module/main/pages/asset/account_profile.h"

#include "app/config/statistic/assets_event.h"
#include "app/module/main/pages/asset/account_profile_card.h"
#include "app/module/main/pages/asset/asset_card_actions.h"
#include "app/module/main/pages/asset/asset_function_page.h"
#include "app/module/main/pages/asset/assert_over_view.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

AccountProfile::AccountProfile(MineProfileViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("accountProfile"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  QPointer<MineProfileViewModel> vm(&model);
  _card = new CommonCardContainer(
      {.title = l10n::L10n::of(this).tradeTab_asset_details(),
       .actionsBuilder =
           [this, vm](QWidget* context) -> std::optional<QList<QWidget*>> {
             auto& card = state::read<CommonCardViewModel>(context);
             _actions = new AssetCardActions(
                 card,
                 {.onToggle =
                      [](bool wasShown) {
                        (void)config::statistic::AssetsEvent::toggleAssetsDetailHidden(wasShown).report();
                      },
                  .refresh = [vm]() -> QCoro::Task<void> {
                    (void)co_await providers::TradeManager::shared().requestAccountMainAssets();
                    if (vm) vm->notifyListeners();
                    (void)config::statistic::AssetsEvent::clickAssetsDetailRefresh().report();
                  },
                  .fold =
                      [vm] {
                        if (vm) vm->toggleRightFold();
                        (void)config::statistic::AssetsEvent::clickRightFold().report();
                      },
                  .foldExpanded = !_model.isRightFold()});
             return QList<QWidget*>{_actions};
           },
       .childBuilder =
           [this, vm](QWidget*) -> QWidget* {
             const theme::AssetPageStyle st = assetStyles(this).page;
             auto* body = new QWidget;
             auto* inner = new QVBoxLayout(body);
             inner->setContentsMargins(0, 0, 0, 0);
             inner->setSpacing(0);
             auto* scroll = new QScrollArea(body);
             scroll->setObjectName(QStringLiteral("assetStrip"));
             scroll->setFrameShape(QFrame::NoFrame);
             scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
             scroll->setWidgetResizable(true);
             scroll->setFixedHeight(int(st.stripHeight));
             _strip = new QWidget;
             auto* row = new QHBoxLayout(_strip);
             row->setContentsMargins(0, 0, 0, 0);
             row->setSpacing(0);
             _overView = new AssertOverView(_strip);
             _profile = new AccountProfileCard(_strip);
             _functions = new AssetFunctionContainer(_strip);
             row->addWidget(_overView);
             row->addStretch(1);
             row->addWidget(_profile, 0, Qt::AlignVCenter);
             row->addStretch(1);
             row->addWidget(_functions, 0, Qt::AlignVCenter);
             row->addStretch(1);
             _strip->setMinimumWidth(_overView->width() + _profile->width() + _functions->sizeHint().width());
             scroll->setWidget(_strip);
             scroll->viewport()->setAutoFillBackground(false);
             _strip->setAutoFillBackground(false);
             inner->addWidget(scroll);
             _area = new tables::TradeOrderPosition(
                 core::PositionOrderIndex::position, std::nullopt, tables::TradeOrderPositionTabType::all,
                 [vm](ui::TabController* controller) {
                   if (vm) vm->setController(controller);
                 },
                 body);
             inner->addWidget(_area, 1);
             return body;
           }},
      this);
  column->addWidget(_card);
  connect(&cardModel(), &state::ChangeNotifier::changed, this, [this] { applyMask(); });
  setFigures(AssetFigures::current());
}

tables::TradeOrderPosition* AccountProfile::orderPosition() const { return _area; }

CommonCardViewModel& AccountProfile::cardModel() const { return _card->viewModel(); }

void AccountProfile::setFigures(const AssetFigures& figures) {
  _figures = figures;
  _actions->setEyeShown(figures.signedIn);
  _actions->setRefreshShown(figures.signedIn);
  _actions->setFoldExpanded(!_model.isRightFold());
  applyMask();
}

void AccountProfile::applyMask() {
  const bool hidden = cardModel().amountsHidden.value();
  _profile->setFigures(_figures, hidden);
  _overView->setFigures(_figures, hidden);
}

}  // namespace qorvi::module::main
