#include "app/module/quotes/pages/self_select/f10_index_page.h"

#include "app/module/quotes/pages/self_select/capital_flow_page.h"
#include "app/module/quotes/pages/self_select/company_profile_page.h"
#include "app/module/quotes/pages/self_select/corporate_actions_page.h"
#include "app/module/quotes/pages/self_select/f10_base_report_page.h"
#include "app/module/quotes/pages/self_select/f10_index_view_model.h"
#include "app/module/quotes/pages/self_select/f10_list_widget.h"
#include "app/module/quotes/pages/self_select/f10_window_info.h"
#include "app/module/quotes/pages/self_select/main_holders_page.h"
#include "app/module/quotes/pages/self_select/stock_info_widget.h"
#include "app/module/utils/profiles/profiles_models.h"
#include "app/widgets/stack/indexed_stacks.h"
#include "app_theme/f10_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

F10IndexPage::F10IndexPage(F10IndexViewModel* model, profiles::ProfilesPageModel& pageModel, F10EventHandler* handler,
                           QWidget* parent)
    : QWidget(parent), _model(model), _symbol(model->quote().symbol) {
  const theme::F10Style s = theme::F10Style::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(int(s.divider));  // the dividers are painted in the gaps
  _header = new StockInfoWidget(model->quote(), this);
  column->addWidget(_header);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(int(s.divider));
  _list = new F10ListWidget(model->currentType(), [model](F10Type type) { model->onTapType(type); }, this);
  row->addWidget(_list, 0, Qt::AlignTop);
  const quote::QuoteModel quote = model->quote();
  profiles::ProfilesPageModel* pages = &pageModel;
  std::vector<ui::WidgetFactory> tabs{
      [quote] { return new CapitalFlowContainer(quote); },
      [quote, model, handler] { return new F10BaseReportContainer(quote, model->statementIndex(), handler); },
      [quote, pages] { return new CompanyProfileContainer(*pages, quote); },
      [quote, pages] { return new MainHoldersContainer(*pages, quote); },
      [quote, pages] { return new ProfitPayoutContainer(*pages, quote); },
      [quote, pages] { return new CompanyBuyContainer(*pages, quote); },
      [quote, pages] { return new SplitJointContainer(*pages, quote); },
  };
  _stack = new ui::OffstageIndexedStack(std::move(tabs), model->tabIndex(), ui::OffstageIndexedStack::Options{.sizing = ui::StackFit::expand},
                                        this);
  row->addWidget(_stack, 1);
  column->addLayout(row, 1);
}

void F10IndexPage::sync() {
  _list->setCurrent(_model->currentType());
  if (_stack->index() != _model->tabIndex()) _stack->setIndex(_model->tabIndex());
}

QWidget* F10IndexPage::currentPage() const { return _stack->builtChild(_stack->index()); }

void F10IndexPage::paintEvent(QPaintEvent*) {
  const theme::F10Style s = theme::F10Style::of(this);
  QPainter p(this);
  p.fillRect(rect(), s.background);
  p.fillRect(QRectF(0, _header->geometry().bottom() + 1, width(), s.divider), s.dividerColor);
  p.fillRect(QRectF(_list->geometry().right() + 1, _header->geometry().bottom() + 1 + s.divider, s.divider, height()),
             s.dividerColor);
}

F10IndexContainer::F10IndexContainer(quote::QuoteModel quote, int tabIndex, int statementIndex, F10EventHandler* handler,
                                     QWidget* parent)
    : QWidget(parent), _pageModel(std::make_unique<profiles::ProfilesPageModel>()), _handler(handler) {
  setObjectName(QStringLiteral("f10_index"));
  _model = new F10IndexViewModel(std::move(quote), tabIndex, statementIndex, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (handler) {
    handler->listen(this, [this] {
      _model->setStatementIndex(_handler->reportIndex());
      _model->updateQuoteModel(_handler->quote(), _handler->typeIndex());
    });
  }
  _model->listen(this, [this] { rebuild(); });
  rebuild();
}

F10IndexContainer::~F10IndexContainer() {
  // The tabs hold the page model by reference: they go first.
  delete _page;
  _page = nullptr;
}

void F10IndexContainer::rebuild() {
  // The page is keyed by the security: the same one follows the tab, another
  // one is built anew.
  if (_page && _page->symbol() == _model->quote().symbol) {
    _page->sync();
    return;
  }
  delete _page;
  _page = new F10IndexPage(_model, *_pageModel, _handler, this);
  layout()->addWidget(_page);
}

}  // namespace qorvi::module::quotes
