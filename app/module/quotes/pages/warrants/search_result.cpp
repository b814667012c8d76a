#include "app/module/quotes/pages/warrants/search_result.h"

#include "app/module/quotes/pages/warrants/warrant_search_entry.h"
#include "app/module/quotes/pages/warrants/warrants.h"
#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/widgets/big_table/big_table2.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::quotes::warrants {

namespace {

// The title bar's search icon, 22 px: only notes the press.
class SearchAction final : public QWidget {
public:
  explicit SearchAction(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedSize(38, 38);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRectF icon(8, 8, 22, 22);
    paintSearchLens(p, icon, theme::AppTheme::of(this).color().primaryText, 1.8);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) SearchResult::search();
  }
};

}  // namespace

// The table of the underlying's derivatives, rebuilt on every change of the
// rows, the first type or the sort; a new first type is a new table.
class SearchResult::Body final : public QWidget {
public:
  Body(SearchResult& page, QWidget* parent) : QWidget(parent), _page(page) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _layout = layout;
    connect(&_page.viewModel(), &state::ChangeNotifier::changed, this, [this] {
      // One rebuild for the many states an answer writes.
      if (_pending) return;
      _pending = true;
      QTimer::singleShot(0, this, [this] {
        _pending = false;
        rebuild();
      });
    });
    rebuild();
  }

  [[nodiscard]] big_table::BigTable2* table() const { return _table; }

  void rebuild() {
    const WarrantsStates& s = _page.viewModel().states();
    const QString type = s.types->value(0);
    big_table::BigTable2::Options o = warrantTableOptions(s);
    o.rowHeight = 60;
    o.loading = false;
    QPointer<SearchResult> page(&_page);
    o.onLoadMore = [page]() -> QCoro::Task<std::optional<bool>> {
      if (!page) co_return false;
      QCoro::Task<bool> more = page->viewModel().fetchMoreWarrant();
      co_return co_await std::move(more);
    };
    // A failed pull still ends as completed; the rows stay.
    o.onRefresh = [page]() -> QCoro::Task<void> {
      if (!page) co_return;
      QCoro::Task<ListResult> refreshed = page->viewModel().refreshWarrant(page->arguments().symbol);
      (void)co_await std::move(refreshed);
    };
    o.onSort = [page](int column, core::Order order) {
      if (page) page->onSort(column, order);
    };
    if (_table && type != _builtType) {
      _table->deleteLater();
      _table = nullptr;
    }
    _builtType = type;
    if (_table) {
      _table->setOptions(std::move(o));
      return;
    }
    _table = new big_table::BigTable2(std::move(o), this);
    _table->setObjectName(QStringLiteral("warrantSearchTable"));
    _layout->addWidget(_table, 1);
  }

private:
  SearchResult& _page;
  QVBoxLayout* _layout = nullptr;
  QPointer<big_table::BigTable2> _table;
  QString _builtType;
  bool _pending = false;
};

SearchResult::SearchResult(Arguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)), _viewModel(std::make_shared<WarrantsViewModel>()) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(10);
  _entry = new WarrantSearchEntry({QStringLiteral("1")}, content);
  column->addWidget(_entry);
  _body = new Body(*this, content);
  column->addWidget(_body, 1);

  ProfileScaffold::Options o;
  o.symbol = _arguments.symbol;
  o.title = _arguments.title;
  o.body = content;
  o.actions = {new SearchAction};
  _scaffold = new ProfileScaffold(std::move(o), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scaffold);

  QPointer<SearchResult> self(this);
  frame::afterFirstFrame(this, [self] {
    if (self) async::spawn(self->load());
  });
}

SearchResult::~SearchResult() = default;

big_table::BigTable2* SearchResult::table() const { return _body->table(); }

QCoro::Task<ListResult> SearchResult::load() {
  WarrantListArgs args;
  args.symbol = _arguments.symbol;
  if (!_arguments.types.isEmpty()) {
    FilterParams filter = _viewModel->getCurrentFilterParams();
    filter.types = _arguments.types;
    args.filterParams = std::move(filter);
  }
  std::shared_ptr<WarrantsViewModel> vm = _viewModel;
  co_return co_await vm->fetchWarrantList(false, std::move(args));
}

void SearchResult::onSort(int column, core::Order order) {
  // No symbol: the view model keeps the one of the first answer.
  if (std::optional<WarrantListArgs> args = warrantSortRequest(_viewModel->states(), column, order)) {
    async::spawn(_viewModel->fetchWarrantList(false, std::move(*args)));
  }
}

void SearchResult::search() { app_core::QORVLog::debug(QStringLiteral("in search")); }

}  // namespace qorvi::module::quotes::warrants
