#include "app/module/main/pages/trade_account/top_bar_account_list.h"

#include "app/config/statistic/account_event.h"
#include "app/config/statistic/assets_event.h"
#include "app/module/main/pages/trade_account/add_account_icon.h"
#include "app/module/main/pages/trade_account/top_bar_account_cell.h"
#include "app/module/main/pages/trade_account/trade_account_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/module/main/pages/trade_account/trade_account_bar_style_p.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_account_style.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

using bar_paint::barSizes;
using bar_paint::barStyle;
using providers::AccountPtr;

}  // namespace

QMargins TopBarAccountList::shadowMargins() {
  const int m = barSizes().listShadow;
  return {m, m / 2, m, m + m / 2};
}

QSize TopBarAccountList::panelSize(int accounts) {
  const theme::TradeAccountBarStyle& s = barSizes();
  return {s.listWidth, s.listPadding * 2 + TradeAccountUtils::dropDownListHeight(accounts) + 1 + s.footerHeight};
}

QRect TopBarAccountList::panelRect() const { return rect().marginsRemoved(shadowMargins()); }

TopBarAccountList::TopBarAccountList(TradeAccountViewModel* viewModel, std::function<void()> close, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel), _close(std::move(close)) {
  setObjectName(QStringLiteral("topBarAccountList"));
  const theme::TradeAccountBarStyle& s = barSizes();
  auto* outer = new QVBoxLayout(this);
  const QMargins shadow = shadowMargins();
  outer->setContentsMargins(shadow.left() + s.listPadding, shadow.top() + s.listPadding, shadow.right() + s.listPadding,
                            shadow.bottom());
  outer->setSpacing(0);
  const bar_paint::ScrollColumn list = bar_paint::transparentScrollColumn(QStringLiteral("topBarAccountListScroll"), 0);
  _scroll = list.scroll;
  _column = list.column;
  _columnLayout = list.layout;
  outer->addWidget(_scroll);
  outer->addSpacing(s.listPadding + 1);  // the divider is painted in this gap's foot

  auto* footer = new QWidget;
  footer->setFixedHeight(s.footerHeight);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(s.footerPadding - s.listPadding, 0, s.footerPadding - s.listPadding, 0);
  _add = new AddAccountIcon(false, [this] {
    const std::function<void()> close = _close;
    if (close) close();
    async::spawn(TradeAccountViewModel::bindTradeAccount());
    (void)config::statistic::AccountEvent::clickAddTradeAccount().report();
  });
  row->addWidget(_add, 0, Qt::AlignVCenter);
  row->addStretch(1);
  _refresh = new ui::RefreshLoadingButton([] { return TradeAccountViewModel::onRefresh(); });
  _refresh->setObjectName(QStringLiteral("topBarAccountRefresh"));
  row->addWidget(_refresh, 0, Qt::AlignVCenter);
  outer->addWidget(footer);

  theme::AppTheme::repaintOnChange(this);
  _viewModel->listen(this, [this] { rebuild(); });
  // The actions' titles are texts of the language in force.
  l10n::L10nProvider::shared().listen(this, [this] {
    _shown.clear();
    rebuild();
  });
  rebuild();
}

TopBarAccountList::~TopBarAccountList() = default;

QStringList TopBarAccountList::shownState(const QList<AccountPtr>& accounts) const {
  QStringList state;
  const AccountPtr& current = providers::AccountManager::shared().account();
  state << (current ? current->accountNo : QString());
  state << (_viewModel->showBindMoreAccountsIcon() ? QStringLiteral("add") : QString());
  for (const AccountPtr& a : accounts) {
    state << a->accountNo + u'|' + (a->isLogin() ? u'1' : u'0') + u'|' + a->accountAlias + u'|' +
                 a->accountType.value_or(QString());
  }
  return state;
}

void TopBarAccountList::rebuild() {
  const QList<AccountPtr> accounts = _viewModel->accountListSorted();
  QStringList state = shownState(accounts);
  if (state == _shown) return;
  // The current account and the add button change every entry's actions.
  QStringList previous = state.mid(0, 2) == _shown.mid(0, 2) ? std::move(_shown) : QStringList();
  _shown = std::move(state);
  ++_rebuilds;
  const theme::TradeAccountBarStyle& s = barSizes();
  const int n = static_cast<int>(accounts.size());
  // Cells are reused: a notification usually changes one account's state.
  while (static_cast<int>(_cells.size()) > n) {
    // Later: the cell's own click may be what changed the accounts.
    _columnLayout->removeWidget(_cells.back());
    _cells.back()->hide();
    _cells.back()->deleteLater();
    _cells.pop_back();
  }
  for (int i = 0; i < n; ++i) {
    // Only a cell whose content changed is laid out and painted again.
    const bool kept = i < static_cast<int>(_cells.size()) && i + 2 < previous.size() && previous[i + 2] == _shown[i + 2];
    if (kept) continue;
    const AccountPtr& account = accounts[i];
    TopBarAccountCell::Options o;
    o.isLogin = TradeAccountViewModel::getIsAccountLogin(account);
    o.accountType = TradeAccountViewModel::getAccountType(this, account);
    o.alias = account->accountAlias;
    o.aliasWidth = s.entryAliasWidth;
    o.accountNo = account->accountNo;
    o.check = o.isLogin;
    o.actions = _viewModel->getTopBarAccountActions(account, this, true, _close);
    o.listEntry = true;
    o.onTap = [] {
      TradeAccountViewModel::changeToAsset();
      (void)config::statistic::AssetsEvent::clickTopAccountMessage().report();
    };
    if (i < static_cast<int>(_cells.size())) {
      _cells[static_cast<size_t>(i)]->setOptions(std::move(o));
    } else {
      auto* cell = new TopBarAccountCell(std::move(o));
      cell->setFixedHeight(s.entryHeight);
      _columnLayout->insertWidget(i, cell);
      _cells.push_back(cell);
    }
  }
  _scroll->setFixedHeight(TradeAccountUtils::dropDownListHeight(n));
  _scroll->setVerticalScrollBarPolicy(TradeAccountUtils::dropDownScrolls(n) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
  _add->setShown(_viewModel->showBindMoreAccountsIcon());
  setFixedSize(panelSize(n).grownBy(shadowMargins()));
}

void TopBarAccountList::paintEvent(QPaintEvent*) {
  const theme::TradeAccountBarStyle s = barStyle(this);
  const qreal ratio = devicePixelRatioF();
  const QString key = s.listBg.name(QColor::HexArgb) + s.shadow.name(QColor::HexArgb) + s.divider.name(QColor::HexArgb);
  // The panel with its shadow is the same from frame to frame: drawn once
  // per size and theme, then copied.
  if (_background.size() != size() * ratio || _backgroundKey != key) {
    _backgroundKey = key;
    _background = QPixmap(size() * ratio);
    _background.setDevicePixelRatio(ratio);
    _background.fill(Qt::transparent);
    QPainter p(&_background);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = panelRect();
    // A soft shadow: a few widening translucent rings under the panel.
    const int rings = 6;
    for (int i = rings; i >= 1; --i) {
      QColor c = s.shadow;
      c.setAlphaF(s.shadow.alphaF() / rings);
      const qreal grow = s.listShadow * i / static_cast<qreal>(rings);
      QPainterPath ring;
      ring.addRoundedRect(panel.adjusted(-grow / 2, 0, grow / 2, grow), s.listRadius + grow / 2,
                          s.listRadius + grow / 2);
      p.fillPath(ring, c);
    }
    QPainterPath body;
    body.addRoundedRect(panel, s.listRadius, s.listRadius);
    p.fillPath(body, s.listBg);
    const qreal dividerY = panel.bottom() + 1 - s.footerHeight - 0.5;
    p.setPen(QPen(s.divider, 1));
    p.drawLine(QPointF(panel.left(), dividerY), QPointF(panel.right() + 1, dividerY));
  }
  QPainter(this).drawPixmap(0, 0, _background);
}

}  // namespace qorvi::module::main
