#include "app/module/_main/pages/trade/record_empty_state.h"

#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "app_theme/group_list_style.h"

#include <QPainter>

namespace qorvi::module::main2::trade {

namespace {

class EmptyBlock final : public QWidget {
public:
  EmptyBlock() : _placeholder(new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this)) {
    setObjectName(QStringLiteral("recordEmptyState"));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
  }
  void resizeEvent(QResizeEvent*) override {
    const int divisor = std::max(1, theme::GroupListStyle{}.emptyTopDivisor);
    const QSize size = _placeholder->sizeHint();
    _placeholder->setGeometry((width() - size.width()) / 2, height() / divisor, size.width(), size.height());
  }

private:
  ui::StatusPlaceholder* _placeholder;
};

}  // namespace

ui::GroupListItemPtr recordEmptyState(ui::GroupTableView& list) {
  return std::make_shared<ui::WidgetGroupItem>(list.viewport()->height(), new EmptyBlock);
}

}  // namespace qorvi::module::main2::trade
