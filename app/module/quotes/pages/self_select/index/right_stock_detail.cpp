#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"

#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::module::quotes {

RightStockDetail::RightStockDetail(bool showKLine, QWidget* parent) : QWidget(parent), _showKLine(showKLine) {
  setObjectName(QStringLiteral("rightStockDetail"));
  CurrentStockManager& current = CurrentStockManager::instance();
  _currentWatch = state::watchNotifier(this, &current, [this](state::ChangeNotifier&) { follow(); });
  theme::AppTheme::repaintOnChange(this);
  follow();
}

void RightStockDetail::follow() {
  const CurrentStockManager& current = CurrentStockManager::instance();
  if (_built && current.key() == _key) return;
  _built = true;
  _key = current.key();
  delete _detail.data();
  if (current.symbol().isEmpty()) return;
  ++_builds;
  _detail = DetailPageFactories::assetDetailContainer(current.symbol(), _showKLine, this);
  if (!_detail) return;
  _detail->setGeometry(rect().adjusted(1, 0, 0, 0));
  _detail->show();
}

void RightStockDetail::resizeEvent(QResizeEvent*) {
  if (_detail) _detail->setGeometry(rect().adjusted(1, 0, 0, 0));
}

void RightStockDetail::paintEvent(QPaintEvent*) {
  const auto& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), palette.panelBackground);
  p.fillRect(QRect(0, 0, 1, height()), palette.primaryDivider);
}

}  // namespace qorvi::module::quotes
