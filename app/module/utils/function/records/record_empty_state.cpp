#include "app/module/utils/function/records/record_empty_state.h"

#include "app/widgets/group_list/group_table_view.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "app_theme/group_list_style.h"

#include <QPainter>

namespace qorvi::module::function {

namespace {

class EmptyBlock final : public QWidget {
public:
  explicit EmptyBlock(int top = -1) : _top(top), _placeholder(new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this)) {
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
    const int top = _top >= 0 ? _top : height() / divisor;
    _placeholder->setGeometry((width() - size.width()) / 2, top, size.width(), size.height());
  }

private:
  int _top;
  ui::StatusPlaceholder* _placeholder;
};

}  // namespace

ui::GroupListItemPtr recordEmptyState(int height, int top) {
  return std::make_shared<ui::WidgetGroupItem>(height, new EmptyBlock(top));
}

ui::GroupListItemPtr recordEmptyState(ui::GroupTableView& list) {
  return std::make_shared<ui::WidgetGroupItem>(list.viewport()->height(), new EmptyBlock);
}

}  // namespace qorvi::module::function
