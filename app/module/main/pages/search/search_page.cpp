#include "app/module/main/pages/search/search_page.h"

#include "app/module/main/pages/search/search_view_model.h"
#include "app/module/utils/search/search_box_overlay.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

SearchPage::SearchPage(SearchViewModel& model, double width, QWidget* parent) : QWidget(parent) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("titleBarSearchPage"));
  search::SearchBoxOverlay::Params params;
  params.boxWidth = width;
  params.boxHeight = kFieldHeight;
  params.panelWidth = kPanelWidth;
  params.panelHeight = kPanelHeight;
  params.searchType = search::SearchTypes::stock;
  params.useRootOverlay = true;
  params.isGlobalSearch = true;
  params.classified = true;
  _box = new search::SearchBoxOverlay(std::move(params), this);
  _box->setObjectName(QStringLiteral("titleBarSearchBox"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_box, 0, Qt::AlignLeft | Qt::AlignTop);
  setFixedSize(qCeil(width), qCeil(kFieldHeight));
}

}  // namespace qorvi::module::main
