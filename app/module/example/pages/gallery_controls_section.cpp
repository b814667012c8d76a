#include "app/module/example/pages/gallery_controls_section.h"
#include "clock/clock.h"
#include "app/module/example/pages/gallery_layout.h"

#include "app/widgets/builders/date_time_builder.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/chips/multi_choose_button_group.h"
#include "app/widgets/chips/rollover_filters.h"
#include "app/widgets/controls/export_button.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/image_loader/image_loader.h"
#include "app/widgets/panel/agreement.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/botton_round.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app/widgets/text/overlay_on_flow.h"
#include "app/widgets/text/txt_overlay_on_flow.h"
#include "app/widgets/wells/highlight_well.h"
#include "app/widgets/wells/sink_well.h"
#include "app_theme/app_theme.h"
#include "app_theme/sample_pages_style.h"
#include "async/delay.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace qorvi::module::example {

namespace {

namespace t = theme;

ui::DialogText* caption(const QString& text) {
  auto* l = new ui::DialogText(text, t::TextStyle{.pixelSize = 11}, ui::ThemedColor::named(t::ColorType::remarksText));
  l->setWordWrap(false);
  return l;
}

ui::DialogText* plainText(const QString& text) {
  auto* l = new ui::DialogText(text, t::TextStyle{.pixelSize = 13}, ui::ThemedColor::named(t::ColorType::primaryText));
  l->setWordWrap(false);
  return l;
}

// A sample with its caption under it, at a fixed width.
QWidget* sample(QWidget* body, const QString& text, int width) {
  auto* cell = new QWidget;
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  body->setFixedWidth(width);
  column->addWidget(body);
  column->addWidget(caption(text));
  column->addStretch(1);
  return cell;
}

QWidget* controlRow(std::initializer_list<QWidget*> items) { return galleryRow(items, 24); }

QVector<ui::ButtonConfig> chips(std::initializer_list<const char*> labels) {
  QVector<ui::ButtonConfig> out;
  for (const char* label : labels) out.push_back({QString::fromUtf8(label), QString::fromUtf8(label)});
  return out;
}

QWidget* chipSamples() {
  // The owner decides the selection: here, the chip tapped.
  auto owner = std::make_shared<QPointer<ui::ButtonGroup>>();
  auto* single = new ui::ButtonGroup({.onChanged =
                                          [owner](const QString& v) {
                                            if (*owner) (*owner)->setSelected(v);
                                          },
                                      .selected = QStringLiteral("近一月"),
                                      .chips = chips({"今日", "近一周", "近一月", "近三月", "近一年", "自定义"}),
                                      .columns = 3});
  *owner = single;
  auto multiChips = chips({"股票型", "债券型", "货币型", "混合型基金（QDII）及其他长名称"});
  multiChips[0].state = core::MultiChoiceState::active;
  auto* multi = new ui::MultiChooseButtonGroup({.chips = multiChips});
  auto* market = new ui::StatusFilter(core::MarketFilterStatus::ALL, {});
  auto* direction = new ui::DirectionFilter(core::DirectionFilterStatus::D, {});
  return controlRow({sample(single, QStringLiteral("ButtonGroup"), 280), sample(multi, QStringLiteral("MultiChooseButtonGroup"), 280),
              sample(market, QStringLiteral("StatusFilter"), 280), sample(direction, QStringLiteral("DirectionFilter"), 280)});
}

QWidget* panelSamples() {
  auto* panel = new ui::TitlePanel({.title = QStringLiteral("沪深指数"),
                                    .trailingText = QStringLiteral("更多"),
                                    .body = plainText(QStringLiteral("  内容区域")),
                                    .showSortArrows = true,
                                    .showRefresh = true,
                                    .onRefresh = []() -> QCoro::Task<void> {
                                      QCoro::Task<void> wait = async::delay(std::chrono::milliseconds(800));
                                      co_await std::move(wait);
                                    }});
  panel->setFixedHeight(120);
  auto* agreement = new ui::Agreement({});
  auto* exportButton = new ui::ExportButton({});
  auto* folds = controlRow({new ui::FoldIcon(core::FoldDirection::left, {}, true),
                     new ui::FoldIcon(core::FoldDirection::bottom, {}, false)});
  return controlRow({sample(panel, QStringLiteral("TitlePanel · RefreshLoadingButton"), 320),
              sample(agreement, QStringLiteral("Agreement"), 380), sample(exportButton, QStringLiteral("ExportButton"), 90),
              sample(folds, QStringLiteral("FoldIcon"), 80)});
}

QWidget* textAndWellSamples() {
  auto* cut = new ui::TxtOverlayOnFlow(QStringLiteral("腾讯控股有限公司 Tencent Holdings Limited"),
                                       t::TextStyle{.pixelSize = 13});
  auto* tip = new ui::OverlayOnFlow(caption(QStringLiteral("ⓘ")), QStringLiteral("可用资金 = 现金 + 可用融资额度 − 冻结资金"));
  auto* highlight = new ui::HighlightWell(plainText(QStringLiteral("按下高亮")),
                                          {.highlightColor = theme::samplePagesStyle().pressedWell});
  auto* sink = new ui::SinkWell(plainText(QStringLiteral("按下缩小")), {});
  auto* countdown = new ui::Countdown(
      clock::defaultClock().nowUtc(),
      [](QWidget* p) {
        return static_cast<QWidget*>(new ui::DialogText(QStringLiteral("重新发送"), t::TextStyle{.pixelSize = 13},
                                                        ui::ThemedColor::named(t::ColorType::accentText), p));
      },
      [](QWidget* p, int remaining) {
        return static_cast<QWidget*>(new ui::DialogText(QStringLiteral("%1s").arg(remaining), t::TextStyle{.pixelSize = 13},
                                                        ui::ThemedColor::named(t::ColorType::remarksText), p));
      });
  auto* icon = image::ImageLoader::load(image::ImgType::svg, QStringLiteral("assets://assets/images/sort.svg"), 14, 14);
  return controlRow({sample(cut, QStringLiteral("TxtOverlayOnFlow"), 140), sample(tip, QStringLiteral("OverlayOnFlow"), 20),
              sample(highlight, QStringLiteral("HighlightWell"), 90), sample(sink, QStringLiteral("SinkWell"), 90),
              sample(countdown, QStringLiteral("Countdown"), 60), sample(icon, QStringLiteral("ImageLoader"), 40)});
}

// The house tab bar over its tab view, a scrollable one, and the round button.
QWidget* tabBarSamples() {
  auto* fixed = new QWidget;
  auto* column = new QVBoxLayout(fixed);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* controller = new ui::TabController(3, 0, fixed, fixed);
  auto* bar = new ui::CustomTabBar({.tabs = {QStringLiteral("持仓"), QStringLiteral("今日订单"), QStringLiteral("历史订单")},
                                    .tabController = controller});
  bar->setObjectName(QStringLiteral("galleryTabBar"));
  auto* view = new ui::TabBarView(controller, [](int index, QWidget*) -> QWidget* {
    return plainText(QStringLiteral("  第 %1 页").arg(index + 1));
  });
  view->setFixedHeight(28);
  column->addWidget(bar);
  column->addWidget(view);
  auto* scrolling = new QWidget;
  auto* scrollColumn = new QVBoxLayout(scrolling);
  scrollColumn->setContentsMargins(0, 0, 0, 0);
  QStringList plates;
  for (const char* t : {"全部", "港股", "美股", "沪深", "其他", "基金", "债券", "期权"}) plates << QString::fromUtf8(t);
  auto* scrollController = new ui::TabController(int(plates.size()), 1, scrolling, scrolling);
  scrollColumn->addWidget(new ui::CustomTabBar({.tabs = plates,
                                                .tabController = scrollController,
                                                .isScrollable = true,
                                                .fontSize = 14}));
  auto* round = new ui::BottonRound(QStringLiteral("立即登录"), {});
  return controlRow({sample(fixed, QStringLiteral("CustomTabBar · TabBarView"), 320),
                     sample(scrolling, QStringLiteral("CustomTabBar (scrollable)"), 260),
                     sample(round, QStringLiteral("BottonRound"), 100)});
}

}  // namespace

QWidget* controlsGallerySection() {
  auto* w = new QWidget;
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(chipSamples());
  column->addWidget(panelSamples());
  column->addWidget(textAndWellSamples());
  column->addWidget(tabBarSamples());
  return w;
}

}  // namespace qorvi::module::example
