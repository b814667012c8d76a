#include "app/module/user_account/pages/account_unbind/account_unbinad.h"

#include "app/module/utils/user_account/account_dialogs.h"
#include "app/module/utils/user_account/account_tile.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_account_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

theme::AccountTileCardStyle styleOf(const QWidget* w) {
  return theme::tradeAccountStyles(theme::AppTheme::of(w)).accountTile;
}

// White, 44 high, corners 6: a plus and "Bind Account".
class BindButton final : public QWidget {
public:
  explicit BindButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountBindButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(styleOf(this).bindHeight);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AccountTileCardStyle st = styleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(st.cardBg);
    p.drawRoundedRect(QRectF(rect()), st.radius, st.radius);
    QFont f = font();
    f.setPixelSize(st.bindPixelSize);
    const QString text = l10n::L10n::of(this).mineTab_accountBind();
    const int textWidth = QFontMetrics(f).horizontalAdvance(text);
    const int left = (width() - st.bindIconSize - st.bindIconGap - textWidth) / 2;
    const QRectF icon(left, (height() - st.bindIconSize) / 2.0, st.bindIconSize, st.bindIconSize);
    p.setPen(QPen(st.bindFg, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(icon.left() + 2, icon.center().y()), QPointF(icon.right() - 2, icon.center().y()));
    p.drawLine(QPointF(icon.center().x(), icon.top() + 2), QPointF(icon.center().x(), icon.bottom() - 2));
    p.setFont(f);
    p.drawText(QRect(left + st.bindIconSize + st.bindIconGap, 0, textWidth + 1, height()),
               Qt::AlignLeft | Qt::AlignVCenter, text);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      AccountUnbinad::bindAnotherAccount();
    }
  }
};

}  // namespace

AccountUnbinad::AccountUnbinad(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountUnbinad"));
  const theme::AccountTileCardStyle st = styleOf(this);
  auto* list = new QWidget;
  list->setAttribute(Qt::WA_TranslucentBackground);
  _column = new QVBoxLayout(list);
  _column->setContentsMargins(st.pageInset, st.pageInset, st.pageInset, st.pageInset);
  _column->setSpacing(st.entryGap);
  _bind = new BindButton(list);
  _column->addWidget(_bind);
  _column->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(list);

  ui::GeneralScaffold::Options options;
  options.title = l10n::L10n::of(this).accountFind_account_manager();
  options.backgroundColor = ui::ThemedColor::member(&theme::CustomColor::background);
  auto* scaffold = new ui::GeneralScaffold(scroll, std::move(options), this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);
  providers::AccountManager::shared().listen(this, [this] { rebuild(); });
  rebuild();
}

void AccountUnbinad::bindAnotherAccount() {
  async::spawn([]() -> QCoro::Task<void> { (void)co_await runAccountLogin(); }());
}

void AccountUnbinad::rebuild() {
  // Sorted in place by the manager, most recent trade login first.
  const QList<providers::AccountPtr>& accounts = providers::AccountManager::shared().accountList();
  QStringList order;
  for (const auto& a : accounts) order << a->accountNo;
  if (order == _shown && _tiles.size() == static_cast<std::size_t>(accounts.size())) {
    bool same = true;
    for (std::size_t i = 0; i < _tiles.size(); ++i) same = same && _tiles[i]->account() == accounts[static_cast<qsizetype>(i)];
    if (same) return;  // the cards follow their accounts' state themselves
  }
  _shown = order;
  for (AccountTile* tile : _tiles) {
    _column->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
  }
  _tiles.clear();
  int at = 0;
  for (const auto& account : accounts) {
    auto* tile = new AccountTile(account);
    _column->insertWidget(at++, tile);
    _tiles.push_back(tile);
  }
}

}  // namespace qorvi::module::user_account
