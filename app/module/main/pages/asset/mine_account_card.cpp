#include "app/module/main/pages/asset/mine_account_card.h"

#include "app/config/statistic/assets_event.h"
#include "app/module/main/pages/asset/asset_card_actions.h"
#include "app/module/main/pages/asset/assert_equivalence.h"
#include "app/module/main/pages/asset/assert_fund.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/module/main/pages/trade_account/trade_account_container.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app_theme/app_theme.h"

#include <QCoro/QCoroTask>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

MineAccountCard::MineAccountCard(MineProfileViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("mineAccountCard"));
  auto* column = new QVBoxLayout(this);
  // The divider on the right edge.
  column->setContentsMargins(0, 0, int(assetStyles(this).table.lineWidth), 0);
  QPointer<MineProfileViewModel> vm(&model);
  _card = new CommonCardContainer(
      {.title = l10n::L10n::of(this).mineTab_accountTitle(),
       .actionsBuilder =
           [this, vm](QWidget* context) -> std::optional<QList<QWidget*>> {
             auto& card = state::read<CommonCardViewModel>(context);
             _actions = new AssetCardActions(
                 card,
                 {.onToggle =
                      [](bool wasShown) {
                        (void)config::statistic::AssetsEvent::toggleMineAccountHidden(wasShown).report();
                      },
                  .refresh = [vm]() -> QCoro::Task<void> {
                    co_await refreshAll();
                    if (vm) vm->notifyListeners();
                    (void)config::statistic::AssetsEvent::clickMineAccountRefresh().report();
                  }});
             return QList<QWidget*>{_actions};
           },
       .childBuilder =
           [this](QWidget*) -> QWidget* {
             auto* body = new QWidget;
             auto* inner = new QVBoxLayout(body);
             inner->setContentsMargins(0, 0, 0, 0);
             inner->setSpacing(0);
             inner->addWidget(new TradeAccountContainer(TradeAccountPositionType::tradeAccountAsset, body));
             auto* scroll = new QScrollArea(body);
             scroll->setFrameShape(QFrame::NoFrame);
             scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             scroll->setWidgetResizable(true);
             auto* figures = new QWidget;
             auto* list = new QVBoxLayout(figures);
             list->setContentsMargins(0, 0, 0, 0);
             list->setSpacing(0);
             _equivalence = new AssertEquivalence(figures);
             _fund = new AssertFund(figures);
             list->addWidget(_equivalence);
             list->addWidget(_fund);
             list->addStretch(1);
             scroll->setWidget(figures);
             // The card's own background shows through (setWidget turns filling on).
             figures->setAutoFillBackground(false);
             scroll->viewport()->setAutoFillBackground(false);
             inner->addWidget(scroll, 1);
             return body;
           }},
      this);
  column->addWidget(_card);
  connect(&cardModel(), &state::ChangeNotifier::changed, this, [this] { applyMask(); });
  setFigures(AssetFigures::current());
  theme::AppTheme::repaintOnChange(this);
}

CommonCardViewModel& MineAccountCard::cardModel() const { return _card->viewModel(); }

QCoro::Task<void> MineAccountCard::refreshAll() {
  QCoro::Task<void> accounts = providers::AccountManager::shared().fetchAccounts();
  QCoro::Task<bool> assets = providers::TradeManager::shared().requestAccountMainAssets();
  QCoro::Task<void> bindable = providers::UserManager::shared().bindMoreAccountsAllowed();
  // All three run at once; the spin ends when the last has ended.
  co_await std::move(accounts);
  (void)co_await std::move(assets);
  co_await std::move(bindable);
}

void MineAccountCard::setFigures(const AssetFigures& figures) {
  _figures = figures;
  if (_actions) _actions->setEyeShown(figures.signedIn);
  applyMask();
}

void MineAccountCard::applyMask() {
  const bool hidden = cardModel().amountsHidden.value();
  _equivalence->setFigures(_figures, hidden);
  _fund->setFigures(_figures, hidden);
}

void MineAccountCard::paintEvent(QPaintEvent*) {
  const theme::AssetPageStyles st = assetStyles(this);
  QPainter p(this);
  p.fillRect(rect(), st.page.cardBg);
  p.fillRect(QRectF(width() - st.table.lineWidth, 0, st.table.lineWidth, height()), st.page.divider);
}

}  // namespace qorvi::module::main
