#include "app/module/main/pages/quote/index/quote_index_page.h"

#include "app/module/main/pages/quote/index/mixed_detail.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/quote_tab_bodies.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/widgets/focus/focus_area.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

using PageStyle = QuoteIndexPageStyle;

namespace {

// The 1-high line under the top bar.
class Divider final : public QWidget {
public:
  explicit Divider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(PageStyle::kDivider);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), theme::AppTheme::of(this).color().primaryDivider);
  }
};

// The centre lies over the folded detail pane: it paints the page's own
// background first, so the bar's translucent tint never shows the pane.
class CentreLayer final : public QWidget {
public:
  CentreLayer() { theme::AppTheme::repaintOnChange(this); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
  }
};

}  // namespace

QuoteIndexPage::QuoteIndexPage(QuoteIndexViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteIndexPage"));
  const int tabCount = static_cast<int>(model.tabs().size());
  _tabs = new ui::TabControllerBuilder(
      tabCount, utils::enumIndex(model.store().currentTab.value()),
      [this](ui::TabController* controller) -> QWidget* {
        auto* frame = new QWidget();
        QWidget* centre = buildCentre(controller);
        _detail = new MixedDetail(_model);
        _layout = new ui::LeftCenterRightKeepLayout(nullptr, {centre}, {_detail},
                                                    {.leftWidth = 0,
                                                     .rightWidth = PageStyle::kDetailWidth,
                                                     .showLeft = false,
                                                     .showRight = _model.store().showDetail.value()},
                                                    frame);
        auto* fill = new QVBoxLayout(frame);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(_layout);
        return frame;
      },
      [this](ui::TabController* controller) { _model.tabControllerInit(controller); }, {}, this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_tabs);
  theme::AppTheme::repaintOnChange(this);
}

QWidget* QuoteIndexPage::buildCentre(ui::TabController* controller) {
  auto* centre = new CentreLayer();
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = new TopTabBar(_model, controller);
  auto* focus = new ui::FocusArea(_bar, {}, nullptr, centre);
  focus->setFixedHeight(TopTabBarStyle::kHeight);
  column->addWidget(focus);
  column->addWidget(new Divider(centre));
  const auto tabs = _model.tabs();
  _bodies = new ui::TabBarView(
      controller,
      [tabs](int index, QWidget* parent) -> QWidget* {
        return QuoteTabBodies::build(tabs.at(static_cast<std::size_t>(index)), parent);
      },
      centre);
  _bodies->setSwipeEnabled(false);
  column->addWidget(_bodies, 1);
  return centre;
}

ui::TabController* QuoteIndexPage::tabController() const { return _tabs->tabController(); }

void QuoteIndexPage::rebuild() {
  _tabs->setIndex(utils::enumIndex(_model.store().currentTab.value()));
  if (_bar) _bar->rebuild();
  if (_layout) _layout->setShowRight(_model.store().showDetail.value());
  if (_detail) _detail->rebuild();
}

void QuoteIndexPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::main
