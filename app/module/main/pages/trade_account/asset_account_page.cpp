#include "app/module/main/pages/trade_account/asset_account_page.h"

#include "app/config/statistic/account_event.h"
#include "app/config/statistic/assets_event.h"
#include "app/module/main/pages/trade_account/add_account_icon.h"
#include "app/module/main/pages/trade_account/trade_account_view_model.h"
#include "app/module/utils/user_account/account_list_tile.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/module/main/pages/trade_account/trade_account_bar_style_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/text_style.h"
#include "app_theme/trade_account_style.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::main {

namespace {

using bar_paint::barSizes;
using bar_paint::barStyle;
using providers::AccountPtr;

}  // namespace

AssetAccountPage::AssetAccountPage(TradeAccountViewModel* viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel) {
  setObjectName(QStringLiteral("AssetAccountPage"));
  const theme::TradeAccountBarStyle s;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(s.cardGap);

  auto* header = new QWidget;
  header->setFixedHeight(s.assetHeaderHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(s.assetHeaderInset, 0, s.assetHeaderInset, 0);
  headerRow->addStretch(1);
  _add = new AddAccountIcon(false, [] {
    async::spawn(TradeAccountViewModel::bindTradeAccount());
    (void)config::statistic::AccountEvent::clickAddTradeAccount().report();
  });
  headerRow->addWidget(_add, 0, Qt::AlignVCenter);
  column->addWidget(header);

  const bar_paint::ScrollColumn list = bar_paint::transparentScrollColumn(QStringLiteral("assetAccountListScroll"), s.cardGap);
  _scroll = list.scroll;
  _column = list.column;
  _columnLayout = list.layout;
  column->addWidget(_scroll);
  column->addStretch(1);

  _viewModel->listen(this, [this] { rebuild(); });
  l10n::L10nProvider::shared().listen(this, [this] { rebuild(); });
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

QString AssetAccountPage::headerText() const {
  return l10n::L10n::of(this).trade_account_amount() + QStringLiteral("：") +
         QString::number(_viewModel->accountListSorted().size());
}

void AssetAccountPage::rebuild() {
  // Later: a card's own click may be what changed the accounts.
  for (AccountListTile* card : _cards) {
    _columnLayout->removeWidget(card);
    card->hide();
    card->deleteLater();
  }
  _cards.clear();
  const QList<AccountPtr> accounts = _viewModel->accountListSorted();
  const int n = static_cast<int>(accounts.size());
  for (int i = 0; i < n; ++i) {
    const AccountPtr account = accounts[i];
    AccountListTile::Options o;
    o.account = account;
    o.onTap = [account] {
      async::spawn(TradeAccountViewModel::addTradeAccount(account));
      (void)config::statistic::AssetsEvent::clickAccountCard(account->accountNo).report();
    };
    o.onSecondaryTapDown = [this, account](QPoint global) { _viewModel->processSecondaryTapDown(global, account); };
    o.onSecondaryTap = [this, account] { _viewModel->processSecondaryTap(this, account); };
    o.actions = _viewModel->getAssetAccountActions(account, this);
    auto* card = new AccountListTile(std::move(o));
    _columnLayout->insertWidget(i, card);
    _cards.push_back(card);
  }
  _scroll->setFixedHeight(TradeAccountUtils::assetListHeight(n));
  _scroll->setVisible(n > 0);
  _scroll->setVerticalScrollBarPolicy(TradeAccountUtils::assetListScrolls(n) ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
  _add->setShown(_viewModel->showBindMoreAccountsIcon());
  update();
}

void AssetAccountPage::paintEvent(QPaintEvent*) {
  const theme::TradeAccountBarStyle s = barStyle(this);
  QPainter p(this);
  p.setPen(s.mainFg);
  p.setFont(theme::TextStyle{.pixelSize = s.assetHeaderPixelSize}.font(font()));
  p.drawText(QRect(s.assetHeaderInset, 0, std::max(0, width() - 2 * s.assetHeaderInset), s.assetHeaderHeight),
             Qt::AlignVCenter | Qt::AlignLeft, headerText());
  // The 0.5-px line under the header.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.divider, 0.5));
  p.drawLine(QPointF(0, s.assetHeaderHeight - 0.25), QPointF(width(), s.assetHeaderHeight - 0.25));
}

}  // namespace qorvi::module::main
