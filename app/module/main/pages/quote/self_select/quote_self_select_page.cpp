#include "app/module/main/pages/quote/self_select/quote_self_select_page.h"

#include "app/module/main/pages/quote/self_select/quote_self_select_view_model.h"
#include "app/module/main/pages/quote/self_select/stock_list_container.h"
#include "app/module/utils/watchlist/window/watchlist_group_manager_window.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::main {

using HeaderStyle = SelfSelectHeaderStyle;

QuoteSelfSelectPage::QuoteSelfSelectPage(QuoteSelfSelectViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteSelfSelectPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _header = new QWidget;
  _header->setFixedHeight(HeaderStyle::kHeight);
  auto* row = new QHBoxLayout(_header);
  row->setContentsMargins(0, 0, HeaderStyle::kTrailingInset, 0);
  row->setSpacing(0);
  ui::GeneralIconButton::Options manage;
  manage.iconSize = HeaderStyle::kManageIconPx;
  manage.padding = QMargins(8, 8, 8, 8);
  manage.icon = {.glyph = HeaderStyle::kManageGlyph, .glyphFamily = QStringLiteral("redirodoro")};
  manage.color = ui::ThemedColor::named(theme::ColorType::secondaryText);
  manage.onPressed = [] { async::spawn(watchlist::WatchlistGroupManagerWindow::show()); };
  _manage = new ui::GeneralIconButton(manage);
  _manage->setObjectName(kManageButtonKey);
  _refresh = new ui::RefreshLoadingButton([]() -> QCoro::Task<void> {
    co_await providers::RefreshManager::shared().refreshByGroup(StockListContainer::kRefreshGroup);
  });
  _refresh->setObjectName(QStringLiteral("selfSelectRefresh"));
  // The tabs are placed by buildPages; the button follows them.
  row->addWidget(_manage);
  row->addStretch(1);
  row->addWidget(_refresh, 0, Qt::AlignVCenter);
  column->addWidget(new ui::FocusArea(_header));
  auto* divider = new QWidget;
  divider->setObjectName(QStringLiteral("selfSelectDivider"));
  divider->setFixedHeight(1);
  column->addWidget(divider);
  theme::AppTheme::repaintOnChange(this);
  // Group names follow the language at once.
  l10n::L10nProvider::shared().listen(this, [this] {
    if (_tabs) _tabs->setTabs(names());
  });
  buildPages();
}

QStringList QuoteSelfSelectPage::names() const {
  QStringList out;
  for (const auto& g : QuoteSelfSelectViewModel::getGroupList()) out << g.groupName();
  return out;
}

void QuoteSelfSelectPage::rebuild(QuoteSelfSelectViewModel&) {
  QList<int> ids;
  QList<bool> kinds;
  for (const auto& g : QuoteSelfSelectViewModel::getGroupList()) {
    ids << g.groupId;
    kinds << QuoteSelfSelectViewModel::isStockGroup(g);
  }
  if (ids == _ids && kinds == _kinds) {
    _tabs->setTabs(names());
    return;
  }
  buildPages();
}

void QuoteSelfSelectPage::buildPages() {
  const auto groups = QuoteSelfSelectViewModel::getGroupList();
  // The group on screen stays on screen when it is still there.
  const int shownId = _controller ? _ids.value(_controller->index(), -1) : -1;
  _ids.clear();
  _kinds.clear();
  QStringList labels;
  for (const auto& g : groups) {
    _ids << g.groupId;
    _kinds << QuoteSelfSelectViewModel::isStockGroup(g);
    labels << g.groupName();
  }
  const int start = std::max<qsizetype>(0, _ids.indexOf(shownId));
  auto* controller = new ui::TabController(static_cast<int>(_ids.size()), start, this, this);

  ui::CustomTabBar::Options o;
  o.tabs = labels;
  o.tabController = controller;
  o.isScrollable = true;
  o.fontSize = HeaderStyle::kLabelPx;
  o.indicatorColor = ui::ThemedColor::fixed(Qt::transparent);
  o.onTap = [c = QPointer<ui::TabController>(controller)](int index) {
    if (c) c->setIndex(index);
  };
  auto* tabs = new ui::CustomTabBar(o);
  tabs->setObjectName(QStringLiteral("selfSelectGroupTabs"));
  auto* row = static_cast<QHBoxLayout*>(_header->layout());
  if (_tabs) {
    row->removeWidget(_tabs);
    _tabs->deleteLater();
  }
  row->insertWidget(0, tabs);
  _tabs = tabs;

  const QList<int> ids = _ids;
  const QList<bool> kinds = _kinds;
  auto* pages = new ui::TabBarView(
      controller,
      [ids, kinds](int index, QWidget* parent) -> QWidget* {
        return new StockListContainer(ids.value(index), kinds.value(index, true), parent);
      },
      this);
  pages->setSwipeEnabled(false);
  if (_pages) {
    layout()->removeWidget(_pages);
    _pages->deleteLater();
  }
  if (_controller) _controller->deleteLater();
  _controller = controller;
  _pages = pages;
  static_cast<QVBoxLayout*>(layout())->addWidget(pages, 1);
  ++_pageBuilds;
}

StockListContainer* QuoteSelfSelectPage::listOf(int groupId) const {
  const qsizetype index = _ids.indexOf(groupId);
  if (!_pages || index < 0) return nullptr;
  QWidget* page = _pages->page(static_cast<int>(index));
  if (!page) return nullptr;
  if (auto* list = qobject_cast<StockListContainer*>(page)) return list;
  return page->findChild<StockListContainer*>();
}

void QuoteSelfSelectPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && _tabs) _tabs->setTabs(names());
  QWidget::changeEvent(event);
}

void QuoteSelfSelectPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& palette = theme::AppTheme::of(this).color();
  p.fillRect(rect(), palette.contentBackground);
  p.fillRect(QRect(0, HeaderStyle::kHeight, width(), 1), palette.primaryDivider);
}

}  // namespace qorvi::module::main
