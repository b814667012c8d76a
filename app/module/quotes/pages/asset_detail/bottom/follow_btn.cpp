#include "app/module/quotes/pages/asset_detail/bottom/follow_btn.h"

#include "app/module/quotes/pages/asset_detail/bottom/action_item.h"
#include "app/module/utils/watchlist/choose_group/choose_group_widget.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/table/table_elements.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

FollowBtn::FollowBtn(QString symbol, QWidget* parent) : QWidget(parent), _symbol(std::move(symbol)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _item = new ActionItem({}, this);
  layout->addWidget(_item);
  setCursor(Qt::PointingHandCursor);
  connect(_item, &ActionItem::clicked, this, [this] { async::spawn(toggle()); });
  if (table::WatchlistMembership* membership = table::watchlistMembership()) {
    connect(membership, &table::WatchlistMembership::changed, this, &FollowBtn::refresh);
  }
  state::watchNotifier(this, &l10n::L10nProvider::shared(), [this](state::ChangeNotifier&) { refresh(); });
  refresh();
}

void FollowBtn::setSymbol(const QString& symbol) {
  if (symbol == _symbol) return;
  _symbol = symbol;
  refresh();
}

bool FollowBtn::isFollowed() const {
  const table::WatchlistMembership* membership = table::watchlistMembership();
  return membership && !_symbol.isEmpty() && membership->contains(_symbol);
}

void FollowBtn::refresh() {
  const bool followed = isFollowed();
  _item->setOptions({.icon = followed ? kFollowedGlyph : kNotFollowedGlyph,
                     .svgAsset = {},
                     .label = l10n::L10n::text(l10n::Msg::bottomNavbar_home),
                     .selected = followed});
}

QCoro::Task<void> FollowBtn::toggle() {
  // A second click while the broker has not answered sends nothing.
  if (_busy || _symbol.isEmpty()) co_return;
  _busy = true;
  const async::Alive alive = async::guard(this);
  const QString symbol = _symbol;
  bool accepted = false;
  if (isFollowed()) {
    QCoro::Task<bool> removing = watchlist::WatchListProcedureExtension::removeWatchlist(this, {symbol});
    accepted = co_await std::move(removing);
    if (!alive.isAlive()) co_return;
  } else {
    QCoro::Task<bool> adding = watchlist::WatchListProcedureExtension::addWatchlist(this, {symbol});
    accepted = co_await std::move(adding);
    if (!alive.isAlive()) co_return;
    if (accepted) (void)watchlist::ChooseGroupWidget::show(this, symbol);
  }
  _busy = false;
  refresh();
  Q_EMIT toggled(accepted);
}

}  // namespace qorvi::module::quotes
