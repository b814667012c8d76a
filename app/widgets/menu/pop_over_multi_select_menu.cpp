#include "app/widgets/menu/pop_over_multi_select_menu.h"

#include "app/widgets/common/themed_color.h"
#include "app/widgets/menu/checkable_menu_item_widget.h"
#include "app/widgets/mouse/mouse_region_background.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/overlay/popover_overlay.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::menu {

namespace {

int shadowPad(const painting::BoxShadow& s) {
  return static_cast<int>(std::ceil(s.spreadRadius + 3 * painting::blurSigma(s.blurRadius) + s.offset.y()));
}

// The panel with room around it for its shadow.
class ChoicePanel final : public QWidget {
public:
  ChoicePanel(QSize panel, QWidget* parent)
      : QWidget(parent), _pad(shadowPad(theme::AppTheme::of(parent).styles().choiceMenu.shadow)) {
    setFixedSize(panel.grownBy(QMargins(_pad, _pad, _pad, _pad)));
    setProperty(overlay::kOverlayInsetsProperty, QVariant::fromValue(QMargins(_pad, _pad, _pad, _pad)));
    _themeWatch = theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QRect panelRect() const { return rect().marginsRemoved(QMargins(_pad, _pad, _pad, _pad)); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::ChoiceMenuStyle& st = theme::AppTheme::of(this).styles().choiceMenu;
    QPainter p(this);
    painting::BoxDecoration decoration;
    decoration.radius = st.panelRadius;
    decoration.shadows = {st.shadow};
    painting::paintBoxDecoration(p, QRectF(panelRect()), decoration, st.panelBg);
  }

private:
  int _pad;
  state::WatchHandle _themeWatch;
};

}  // namespace

PopOverMultiSeletctMenu::PopOverMultiSeletctMenu(QWidget* child, std::vector<CheckableMenuItem> items,
                                                 QSizeF panelSize, std::chrono::milliseconds animationDuration,
                                                 QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _panelSize(panelSize) {
  overlay::OverlayPopoverOptions options;
  options.targetMargin = QMarginsF(10, 4, 0, 4);
  options.animationDuration = animationDuration;
  _trigger = new overlay::OverlayPopover(
      child, [this](QWidget* parent, const overlay::CloseCallback& close) { return buildPanel(parent, close); },
      options, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_trigger, 0, Qt::AlignHCenter | Qt::AlignBottom);
}

QWidget* PopOverMultiSeletctMenu::buildPanel(QWidget* parent, const std::function<void()>& close) const {
  const QSize size = _panelSize.toSize();
  auto* panel = new ChoicePanel(size, parent);
  auto* scroll = new QScrollArea(panel);
  scroll->setGeometry(panel->panelRect());
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  scroll->viewport()->setAutoFillBackground(false);
  auto* column = new QWidget;
  column->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(column);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const qreal width = _panelSize.width();
  for (const CheckableMenuItem& item : _items) {
    auto* look = new CheckableMenuItemWidget(item, width);
    ui::MouseTapCursorContainer::Options tap;
    // The panel closes first; the action may then rebuild the trigger.
    tap.onTap = [close, onTap = item.onTap] {
      if (close) close();
      if (onTap) onTap();
    };
    tap.hitTest = ui::MouseRegion::HitTest::translucent;
    auto* area = new ui::MouseTapCursorContainer(look, std::move(tap));
    auto* row = new ui::MouseRegionBackground(
        area, ui::ThemedColor::rule([](const theme::AppTheme& t) { return t.styles().choiceMenu.panelBg; }),
        ui::ThemedColor::rule([](const theme::AppTheme& t) { return t.styles().choiceMenu.itemBgOver; }), 0);
    rows->addWidget(row);
  }
  rows->addStretch(1);
  scroll->setWidget(column);
  scroll->setWidgetResizable(true);
  return panel;
}

}  // namespace qorvi::menu
