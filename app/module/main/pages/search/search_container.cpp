#include "app/module/main/pages/search/search_container.h"

#include "app/module/main/pages/search/search_page.h"
#include "app/module/main/pages/search/search_view_model.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

SearchContainer::SearchContainer(double width, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("titleBarSearchContainer"));
  _builder = new view_model::ViewModelBuilder<SearchViewModel>(
      {
          .create = [] { return std::make_shared<SearchViewModel>(); },
          .builder = [width, page = QPointer<SearchPage>()](QWidget&, SearchViewModel& model) mutable -> QWidget* {
            if (!page) page = new SearchPage(model, width);
            return page.data();
          },
      },
      this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_builder);
  setFixedSize(qCeil(width), qCeil(SearchPage::kFieldHeight));
}

SearchPage* SearchContainer::page() const { return findChild<SearchPage*>(); }

}  // namespace qorvi::module::main
