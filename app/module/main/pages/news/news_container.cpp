#include "app/module/main/pages/news/news_container.h"

#include "app/module/main/pages/news/news_page.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/widgets/refresh/refresh_container.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

NewsContainer::NewsContainer(news::NewsCategory category, QWidget* parent)
    : QWidget(parent), _model(std::make_unique<news::NewsViewModel>(category)) {
  setObjectName(QStringLiteral("newsContainer"));
  state::ProviderScope::of(this).provide<news::NewsViewModel>(_model.get());
  _page = new NewsPage(*_model);
  QPointer<NewsContainer> self(this);
  // The refresh button reloads the first page (not the next one) and selects again.
  _refresh = new ui::RefreshContainer(_page, [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    auto* feed = state::maybeRead<news::HomePageModel>(self.data());
    if (!feed) co_return;
    QPointer<news::HomePageModel> guard(feed);
    (void)co_await self->_model->fetchInfoData(*feed)(true);
    if (self && guard) self->_model->onFetchCompleted(*guard);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_refresh);
}

NewsContainer::~NewsContainer() {
  // The page goes before its view model.
  delete _refresh;
  _model->dispose();
}

void NewsContainer::setCategory(news::NewsCategory category) {
  if (category == _model->category()) return;
  _model->changeCategory(category);
  _page->rebuild();
}

}  // namespace qorvi::module::main
