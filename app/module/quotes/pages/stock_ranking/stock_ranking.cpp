#include "app/module/quotes/pages/stock_ranking/stock_ranking.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/color_type.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

// Builds its list once it knows the height it has: the list's pages are
// three of its screens. Later heights only change the size of later pages.
class StockRankingListHost final : public QWidget {
public:
  StockRankingListHost(StockRankingContent::Options options, clock::Clock& clock, QWidget* parent)
      : QWidget(parent), _options(options), _clock(clock) {}

  [[nodiscard]] StockRankingContent* content() const { return _content; }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int size = StockRankingContent::pageSizeFor(event->size().height());
    if (_content) {
      _content->setPageSize(size);
      _content->setGeometry(rect());
      return;
    }
    _options.pageSize = size;
    _content = new StockRankingContent(_options, this, _clock);
    _content->setGeometry(rect());
    _content->show();
  }

private:
  StockRankingContent::Options _options;
  clock::Clock& _clock;
  QPointer<StockRankingContent> _content;
};

}  // namespace

int StockRanking::tabOf(std::optional<quote::USTradePhaseType> phase) {
  for (std::size_t i = 0; i < kPhases.size(); ++i) {
    if (phase == kPhases[i]) return static_cast<int>(i);
  }
  return 1;
}

StockRanking::StockRanking(Arguments arguments, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _arguments(std::move(arguments)), _clock(clock) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_arguments.kind) {
    _single = buildList(std::nullopt, body);
    column->addWidget(_single, 1);
  } else {
    _tabs = new ui::TabController(static_cast<int>(kPhases.size()), tabOf(_arguments.defaultPhase), this, this);
    ui::CustomTabBar::Options tabs;
    for (const quote::USTradePhaseType phase : kPhases) tabs.tabs.push_back(quote::USTradePhaseTypeExtend::description(phase));
    tabs.tabController = _tabs;
    _tabBar = new ui::CustomTabBar(std::move(tabs), body);
    _tabBar->setFixedHeight(44);
    column->addWidget(_tabBar);
    column->addWidget(new ui::SimpleDivider(core::SimpleDividerDirection::horizontal, 1, {},
                                            ui::ThemedColor::named(theme::ColorType::primaryDivider), body));
    _view = new ui::TabBarView(
        _tabs, [this](int index, QWidget* parent) { return buildList(kPhases[static_cast<std::size_t>(index)], parent); },
        body);
    column->addWidget(_view, 1);
  }
  ui::GeneralScaffold::Options frame;
  frame.title = _arguments.title;
  auto* scaffold = new ui::GeneralScaffold(body, std::move(frame), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
}

QWidget* StockRanking::buildList(std::optional<quote::USTradePhaseType> phase, QWidget* parent) {
  StockRankingContent::Options o;
  o.kind = _arguments.kind;
  o.sortField = _arguments.defaultSortField;
  o.sortType = _arguments.defaultSortType;
  o.phase = phase;
  return new StockRankingListHost(o, _clock, parent);
}

StockRankingContent* StockRanking::list(int tab) const {
  QWidget* host = _single ? _single : (_view ? _view->page(tab) : nullptr);
  return host ? static_cast<StockRankingListHost*>(host)->content() : nullptr;
}

StockRankingContent* StockRanking::currentList() const { return list(_tabs ? _tabs->index() : 0); }

}  // namespace qorvi::module::quotes
