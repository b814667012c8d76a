#include "app/module/example/pages/component_gallery_page.h"
#include "app/module/example/pages/gallery_controls_section.h"
#include "app/module/example/pages/gallery_input_section.h"
#include "app/module/example/pages/gallery_tables_section.h"
#include "app/module/example/pages/gallery_lists_section.h"
#include "app/module/example/pages/gallery_line_pie_section.h"
#include "app/module/example/pages/gallery_kline_section.h"
#include "app/module/example/pages/gallery_hosted_pages.h"
#include "app/module/example/pages/gallery_market_section.h"
#include "app/module/example/pages/gallery_mini_charts_section.h"

#include "app/core/enums/component_enums.h"
#include "app/core/enums/market_enums.h"
#include "app/core/utils/symbol_badge.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/button/focusable_button.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app_theme/icon_glyph.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/dialog_util.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/focus/focus_border_widget.h"
#include "app/widgets/indicator/loading_button.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/indicator/loading_progress_indicator.h"
#include "app/widgets/indicator/qorv_refresh_indicator.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/layout/divided.h"
#include "app/widgets/layout/general_list_tile.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/layout/left_center_right_layout.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app/widgets/layout/simple_divider.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/message_toast_utils.h"
#include "app/widgets/loading/network_toast.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/loading/qorv_toast.h"
#include "app/widgets/menu/dt_menu_config.h"
#include "app/widgets/menu/pop_over_multi_select_menu.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app/widgets/mouse/mouse_region_background.h"
#include "app/widgets/mouse/quick_tap_container.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_menu.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "app/widgets/overlay/popover.h"
#include "app/widgets/status/empty_data.h"
#include "app/widgets/status/error_data.h"
#include "app/widgets/status/nomore_tips.h"
#include "app/widgets/status/skeleton.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/status/status_load_source_fail.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/status/status_views.h"
#include "app/widgets/text/flex_text.h"
#include "app/widgets/text/stock_tag.h"
#include "app/widgets/text/text_common.h"
#include "app_theme/app_theme.h"
#include "app_theme/color_type.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"
#include "async/delay.h"
#include "async/spawn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::example {

namespace {

using ui::ThemedColor;
namespace t = theme;

constexpr int kPagePadding = 24;
constexpr int kSectionGap = 28;
constexpr int kItemGap = 16;

ThemedColor named(t::ColorType type) { return ThemedColor::named(type); }

// A plain themed text of the page.
ui::DialogText* label(const QString& text, int size = 13, t::ColorType color = t::ColorType::secondaryText,
                      int weight = 400) {
  auto* l = new ui::DialogText(text, t::TextStyle{.pixelSize = size, .weight = weight}, named(color));
  l->setWordWrap(false);
  return l;
}

// A colour block with its name under it.
class Swatch final : public QWidget {
public:
  Swatch(QString name, ThemedColor color, QWidget* parent = nullptr)
      : QWidget(parent), _name(std::move(name)), _color(std::move(color)) {
    setFixedSize(96, 58);
    t::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QRect block() const { return QRect(0, 0, width(), 36); }

protected:
  void paintEvent(QPaintEvent*) override {
    const t::AppTheme& theme = t::AppTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.color().primaryDivider, 1));
    p.setBrush(_color.resolve(theme));
    p.drawRoundedRect(QRectF(block()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(theme.color().secondaryText);
    p.setFont(t::pcThemedFont(t::TextStyle{.pixelSize = 11}).font(font()));
    p.drawText(QRect(0, 38, width(), 20), Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(p.font()).elidedText(_name, Qt::ElideRight, width()));
  }

private:
  QString _name;
  ThemedColor _color;
};

// A still picture of a widget that takes the keyboard when shown (dialogs):
// the widget is built off screen, drawn once per theme, and never focused.
class Snapshot final : public QWidget {
public:
  using Builder = std::function<QWidget*(QWidget* stage)>;

  Snapshot(QSize size, Builder builder, QWidget* parent = nullptr)
      : QWidget(parent), _size(size), _builder(std::move(builder)) {
    setFixedSize(size);
    render();
    t::AppTheme::watch(this, [this](t::AppTheme&) { render(); });
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, _picture); }

private:
  void render() {
    QWidget stage;
    stage.setAttribute(Qt::WA_DontShowOnScreen);
    stage.resize(_size);
    QWidget* shown = _builder(&stage);
    shown->resize(shown->sizeHint().boundedTo(_size));
    shown->move((_size.width() - shown->width()) / 2, (_size.height() - shown->height()) / 2);
    _picture = stage.grab();
    update();
  }

  QSize _size;
  Builder _builder;
  QPixmap _picture;
};

class Section final : public QWidget {
public:
  Section(const QString& title, QWidget* body, QWidget* parent = nullptr) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(label(title, 16, t::ColorType::primaryText, 700));
    column->addWidget(body);
  }
};

// A row of samples, each with a small caption under it.
class SampleRow final : public QWidget {
public:
  explicit SampleRow(QWidget* parent = nullptr) : QWidget(parent) {
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(kItemGap);
    _row->addStretch(1);
  }

  SampleRow* add(QWidget* sample, const QString& caption = {}) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(sample, 0, Qt::AlignLeft | Qt::AlignTop);
    if (!caption.isEmpty()) column->addWidget(label(caption, 11, t::ColorType::remarksText));
    column->addStretch(1);
    _row->insertWidget(_row->count() - 1, cell, 0, Qt::AlignTop);
    return this;
  }

private:
  QHBoxLayout* _row;
};

QWidget* column(std::initializer_list<QWidget*> parts, int spacing = 12) {
  auto* w = new QWidget;
  auto* c = new QVBoxLayout(w);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(spacing);
  for (QWidget* part : parts) c->addWidget(part);
  return w;
}

// A small button of the page that runs `action`.
ui::QORVButton* trigger(const QString& text, std::function<void()> action, qreal width = 112) {
  // The outline of the dialogs' secondary buttons.
  const ThemedColor outline =
      ThemedColor::rule([](const t::AppTheme& theme) { return theme.styles().dialogAction.cancelBorder; });
  return new ui::QORVButton({.text = text,
                             .textColor = named(t::ColorType::primaryText),
                             .fontSize = 13,
                             .fontWeight = 400,
                             .backgroundColor = named(t::ColorType::panelBackground),
                             .border = ui::QORVButton::Border{outline, 1},
                             .width = width,
                             .height = 28,
                             .radius = 4,
                             .onTap = std::move(action),
                             .overlay = ui::QORVButton::Overlay{}});
}

// --- sections -------------------------------------------------------------

QWidget* paletteSection() {
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  constexpr int kColumns = 10;
  int i = 0;
  for (int c = 0; c < t::kColorTypeCount; ++c, ++i) {
    const auto type = static_cast<t::ColorType>(c);
    auto* swatch = new Swatch(t::colorTypeName(type), named(type));
    swatch->setObjectName(QStringLiteral("swatch_") + t::colorTypeName(type));
    grid->addWidget(swatch, i / kColumns, i % kColumns);
  }
  // Up and down as every quote shows them: they swap with the user's reversal.
  auto* rise = new Swatch(QStringLiteral("涨 rise"), named(t::ColorType::raise));
  rise->setObjectName(QStringLiteral("riseSwatch"));
  auto* fall = new Swatch(QStringLiteral("跌 fall"), named(t::ColorType::fall));
  fall->setObjectName(QStringLiteral("fallSwatch"));
  grid->addWidget(rise, i / kColumns + 1, 0);
  grid->addWidget(fall, i / kColumns + 1, 1);
  grid->setColumnStretch(kColumns, 1);
  return body;
}

QWidget* textStyleSection() {
  struct Style {
    const char* name;
    t::TextStyle (*style)(const t::CustomFont&);
  };
  static const Style styles[] = {
      {"title 24", [](const t::CustomFont& f) { return f.title(); }},
      {"primaryContent 15", [](const t::CustomFont& f) { return f.primaryContent(); }},
      {"primaryContent bold", [](const t::CustomFont& f) { return f.primaryContent(true); }},
      {"secondaryContent 14", [](const t::CustomFont& f) { return f.secondaryContent(); }},
      {"tertiaryContent 13", [](const t::CustomFont& f) { return f.tertiaryContent(); }},
      {"remarks 12", [](const t::CustomFont& f) { return f.remarks(); }},
      {"emphasize 16", [](const t::CustomFont& f) { return f.emphasize(); }},
  };
  auto* body = new QWidget;
  auto* c = new QVBoxLayout(body);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(6);
  const t::CustomFont& font = t::AppTheme::instance().font();
  for (const Style& s : styles) {
    auto* text = new ui::DialogText(QStringLiteral("%1 · 港股通 腾讯控股 00700.HK 368.20 +2.35%").arg(QLatin1String(s.name)),
                                    s.style(font), named(t::ColorType::primaryText));
    text->setWordWrap(false);
    c->addWidget(text);
  }
  return body;
}

QWidget* buttonSection() {
  auto* row = new SampleRow;
  auto* primary = new ui::PrimaryButton({.text = QStringLiteral("立即开户"), .padding = QMargins(32, 10, 32, 10)});
  primary->setObjectName(QStringLiteral("galleryPrimaryButton"));
  row->add(primary, QStringLiteral("PrimaryButton"));
  row->add(new ui::PrimaryButton({.disabled = true, .text = QStringLiteral("不可用"), .padding = QMargins(32, 10, 32, 10)}),
           QStringLiteral("disabled"));
  auto* main = new ui::QORVDialogAction({.text = QStringLiteral("确认"), .order = 1});
  auto* cancel = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::cancel, .text = QStringLiteral("取消"), .order = 2});
  auto* off = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::cancel, .text = QStringLiteral("不可用"),
                                        .enabled = false, .order = 3});
  row->add(main, QStringLiteral("action primary"))->add(cancel, QStringLiteral("action cancel"))->add(off, QStringLiteral("disabled"));
  row->add(new ui::GeneralIconButton({.iconSize = 18,
                                      .icon = {.glyph = theme::glyph::refresh},
                                      .color = named(t::ColorType::secondaryText)}),
           QStringLiteral("GeneralIconButton"));
  row->add(new ui::Checker(true), QStringLiteral("Checker on"))->add(new ui::Checker(false), QStringLiteral("off"));
  auto* loading = new ui::LoadingButton({.loadingText = QStringLiteral("验证中"), .text = QStringLiteral("验证"), .loading = true});
  loading->setFixedWidth(160);
  row->add(loading, QStringLiteral("LoadingButton"));
  return row;
}

QWidget* textSection() {
  auto* common = new ui::TextCommon(QStringLiteral("单行文字，放不下时以省略号结尾，单行文字，放不下时以省略号结尾"), 13,
                                    named(t::ColorType::primaryText));
  common->setFixedWidth(220);
  auto* flex = new ui::FlexText(QStringLiteral("腾讯控股有限公司是一家以互联网为基础的科技与文化公司，").repeated(8),
                                t::TextStyle{.pixelSize = 13});
  flex->setFixedWidth(360);
  auto* tags = new QWidget;
  auto* tagRow = new QHBoxLayout(tags);
  tagRow->setContentsMargins(0, 0, 0, 0);
  for (core::MarketType m : {core::MarketType::hk, core::MarketType::us, core::MarketType::sh, core::MarketType::sz,
                             core::MarketType::unknown}) {
    tagRow->addWidget(ui::stockTag(m));
  }
  tagRow->addStretch(1);
  auto* row = new SampleRow;
  row->add(common, QStringLiteral("TextCommon"))->add(flex, QStringLiteral("FlexText"))->add(tags, QStringLiteral("StockTag"));
  return row;
}

QWidget* indicatorSection() {
  auto* row = new SampleRow;
  auto* spinnerBox = new ui::IndicatorContainer(new ui::LoadingIndicator(12), std::nullopt);
  row->add(spinnerBox, QStringLiteral("LoadingIndicator"));
  row->add(new ui::LoadingProgressIndicator(12, named(t::ColorType::primary)), QStringLiteral("LoadingProgressIndicator"));
  row->add(new ui::QORVRefreshIndicator(18, named(t::ColorType::tertiaryText)), QStringLiteral("QORVRefreshIndicator"));
  auto* header = new ui::QORVHeader;
  header->setStatus(ui::RefreshStatus::refreshing);
  header->setFixedWidth(200);
  auto* footer = new ui::QORVFooter;
  footer->setStatus(ui::LoadStatus::noMore);
  footer->setFixedWidth(200);
  row->add(header, QStringLiteral("QORVHeader"))->add(footer, QStringLiteral("QORVFooter"));
  return row;
}

QWidget* wrapperSection() {
  auto* row = new SampleRow;
  auto* hover = new ui::MouseForegroundContainer(label(QStringLiteral("悬停与按下"), 13, t::ColorType::primaryText),
                                                 {.radius = 4, .width = 100, .height = 32});
  hover->setFixedSize(100, 32);
  row->add(hover, QStringLiteral("MouseForegroundContainer"));
  auto* background = new ui::MouseRegionBackground(label(QStringLiteral("悬停变色"), 13, t::ColorType::primaryText),
                                                   named(t::ColorType::tintBackground),
                                                   named(t::ColorType::hoverBackground), 4);
  background->setFixedSize(100, 32);
  row->add(background, QStringLiteral("MouseRegionBackground"));
  auto* taps = label(QStringLiteral("单击 0 · 双击 0"), 13, t::ColorType::primaryText);
  auto counts = std::make_shared<std::pair<int, int>>(0, 0);
  QPointer<QLabel> tapsLabel(taps);
  const auto showCounts = [tapsLabel, counts] {
    if (tapsLabel) tapsLabel->setText(QStringLiteral("单击 %1 · 双击 %2").arg(counts->first).arg(counts->second));
  };
  row->add(new ui::QuickTapContainer(taps, {.onTap = [counts, showCounts] { ++counts->first; showCounts(); },
                                             .onDoubleTap = [counts, showCounts] { ++counts->second; showCounts(); }}),
           QStringLiteral("QuickTapContainer"));
  auto* ring = new ui::FocusBorderWidget(label(QStringLiteral("焦点框"), 13, t::ColorType::primaryText), 4, 2);
  ring->setFocused(true);
  row->add(ring, QStringLiteral("FocusBorderWidget"));
  return row;
}

QWidget* pageFrameSection() {
  auto* rows = new QWidget;
  auto* list = new QVBoxLayout(rows);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  for (const char* title : {"账户与安全", "通用设置", "关于我们"}) {
    list->addWidget(new ui::GeneralListTile(label(QString::fromUtf8(title), 14, t::ColorType::primaryText),
                                            {.padding = QMargins(16, 12, 16, 12), .onTap = [] {}}));
  }
  auto* scaffold = new ui::GeneralScaffold(rows, {.title = QStringLiteral("设置"), .showDivider = true});
  scaffold->setFixedSize(360, 44 + 3 * 44);
  auto* three = new ui::LeftCenterRightLayout(label(QStringLiteral("左"), 13, t::ColorType::primaryText),
                                              label(QStringLiteral("中间自适应"), 13, t::ColorType::primaryText),
                                              label(QStringLiteral("右"), 13, t::ColorType::primaryText),
                                              {.leftWidth = 60, .rightWidth = 60});
  three->setFixedSize(300, 32);
  auto* divided = new ui::Divided(label(QStringLiteral("底部分割线"), 13, t::ColorType::primaryText),
                                  {.padding = QMarginsF(0, 6, 0, 6)});
  divided->setFixedWidth(200);
  auto* row = new SampleRow;
  row->add(scaffold, QStringLiteral("GeneralScaffold · GeneralListTile"))
      ->add(column({three, divided,
                    new ui::SimpleDivider(core::SimpleDividerDirection::horizontal, 1, {}, named(t::ColorType::primaryDivider))}),
            QStringLiteral("LeftCenterRightLayout · Divided · SimpleDivider"))
      ->add(new ui::MacosCloseButton([] {}), QStringLiteral("MacosCloseButton"));
  return row;
}

QWidget* menuItemsPanel(const std::function<void()>& close) {
  auto* panel = new QWidget;
  auto* c = new QVBoxLayout(panel);
  c->setContentsMargins(8, 8, 8, 8);
  for (const char* title : {"买入", "卖出", "加自选"}) {
    c->addWidget(new ui::MouseRegionBackground(label(QString::fromUtf8(title), 13, t::ColorType::primaryText),
                                               named(t::ColorType::contentBackground),
                                               named(t::ColorType::hoverBackground), 4));
  }
  c->addWidget(trigger(QStringLiteral("关闭"), close, 80));
  return panel;
}

QWidget* overlaySection(QWidget* page) {
  QPointer<QWidget> context(page);
  auto* row = new SampleRow;

  auto* menu = trigger(QStringLiteral("右键菜单"), {});
  QPointer<QWidget> menuAnchor(menu);
  menu->setOnTap([context, menuAnchor] {
    if (!context || !menuAnchor) return;
    std::vector<menu::DTMenuItem> items;
    items.push_back({.title = QStringLiteral("买入"), .onItemTap = [] {}, .willCloseDialog = true});
    items.push_back({.title = QStringLiteral("卖出"), .onItemTap = [] {}, .willCloseDialog = true});
    menu::DTMenuItem more{.title = QStringLiteral("更多")};
    more.subItems = std::vector<menu::DTMenuSubItem>{{.title = QStringLiteral("分时"), .onTap = [] {}},
                                                     {.title = QStringLiteral("K线"), .onTap = [] {}}};
    items.push_back(std::move(more));
    const QPointF at = overlay::OverlayMenu::getWidgetGlobalRect(menuAnchor).bottomLeft();
    menu::DTMenuConfig::show(context, std::move(items), at);
  });
  row->add(menu, QStringLiteral("DTMenu"));

  auto* layerMenu = trigger(QStringLiteral("菜单层"), {});
  QPointer<QWidget> layerAnchor(layerMenu);
  layerMenu->setOnTap([context, layerAnchor] {
    if (!context || !layerAnchor) return;
    overlay::MenuOverLayUtil::show(
        context, [](QWidget* parent, const overlay::CloseCallback& close) {
          QWidget* panel = menuItemsPanel(close);
          panel->setParent(parent);
          return panel;
        },
        overlay::OverlayMenu::getWidgetGlobalRect(layerAnchor).bottomLeft());
  });
  row->add(layerMenu, QStringLiteral("MenuOverLayUtil"));

  row->add(new overlay::Popover(trigger(QStringLiteral("气泡"), {}),
                                [](QWidget* parent) {
                                  auto* body = label(QStringLiteral("带箭头的气泡内容"), 13, t::ColorType::primaryText);
                                  body->setParent(parent);
                                  return body;
                                },
                                {.contentPadding = QMargins(12, 8, 12, 8)}),
           QStringLiteral("Popover"));

  row->add(new overlay::OverlayPopup(trigger(QStringLiteral("箭头弹窗 ▾"), {}),
                                     [](QWidget* parent, const std::function<void(bool)>& hide) {
                                       QWidget* panel = menuItemsPanel([hide] { hide(false); });
                                       panel->setParent(parent);
                                       return panel;
                                     },
                                     {.style = {.radius = 4, .arrowSize = 8}}),
           QStringLiteral("OverlayPopup"));

  auto choice = std::make_shared<int>(0);
  std::vector<menu::CheckableMenuItem> items;
  for (int i = 0; i < 3; ++i) {
    menu::CheckableMenuItem item;
    item.title = QStringList{QStringLiteral("全部市场"), QStringLiteral("港股"), QStringLiteral("美股")}.at(i);
    item.selected = i == 0;
    items.push_back(item);
  }
  row->add(new menu::PopOverMultiSeletctMenu(trigger(QStringLiteral("可选菜单 ▾"), {}), items, QSizeF(140, 104)),
           QStringLiteral("PopOverMultiSeletctMenu"));

  auto* panelAnchor = trigger(QStringLiteral("面板"), {});
  QPointer<QWidget> panelTarget(panelAnchor);
  panelAnchor->setOnTap([context, panelTarget] {
    if (!context || !panelTarget) return;
    overlay::OverlayMenu::show(
        context, [](QWidget* parent, const overlay::CloseCallback& close) {
          QWidget* panel = menuItemsPanel(close);
          panel->setParent(parent);
          return panel;
        },
        panelTarget, {});
  });
  row->add(panelAnchor, QStringLiteral("OverlayMenu"));

  // The in-place drop-down over a small area of its own.
  auto* area = new ui::EmptyData({.text = QStringLiteral("下拉面板所在区域")});
  auto* dropPanel = menuItemsPanel({});
  auto* dropdown = new overlay::DropdownOverlay(dropPanel, area, false, {});
  dropdown->setFixedSize(260, 180);
  QPointer<overlay::DropdownOverlay> drop(dropdown);
  row->add(column({dropdown, trigger(QStringLiteral("展开/收起"), [drop] {
                     if (drop) drop->setShown(!drop->isShown());
                   })}),
           QStringLiteral("DropdownOverlay"));
  return row;
}

QWidget* dialogSection(QWidget* page) {
  QPointer<QWidget> context(page);
  auto* stills = new SampleRow;
  stills->add(new Snapshot(QSize(480, 330),
                           [](QWidget* stage) {
                             return new ui::QORVDialog(
                                 {.actions = {new ui::QORVDialogAction({.text = QStringLiteral("确认"), .order = 1})},
                                  .content = QStringLiteral("确定要删除该模板吗？删除后不可恢复。"),
                                  .bottomMargin = 0,
                                  .type = ui::DialogActionType::ask},
                                 stage);
                           }),
              QStringLiteral("QORVDialog · ask"));
  stills->add(new Snapshot(QSize(440, 330),
                           [](QWidget* stage) {
                             return new ui::QORVDialog(
                                 {.actions = {new ui::QORVDialogAction({.text = QStringLiteral("我知道了"), .order = 1})},
                                  .content = QStringLiteral("您的账户已在其他设备登录，当前交易会话已失效。"),
                                  .title = QStringLiteral("交易登录失效"),
                                  .showCancel = false,
                                  .bottomMargin = 0,
                                  .width = 360,
                                  .type = ui::DialogActionType::tips},
                                 stage);
                           }),
              QStringLiteral("QORVDialog · tips"));
  auto* pages = new SampleRow;
  pages->add(new Snapshot(QSize(420, 300),
                           [](QWidget* stage) {
                             return new ui::DesktopDialog(
                                 new ui::EmptyData({.text = QStringLiteral("页面内容"), .mainAxisAlignment = Qt::AlignVCenter}),
                                 QStringLiteral("汇率"), 380, 260, {}, stage);
                           }),
              QStringLiteral("DesktopDialog"));

  auto* live = new SampleRow;
  live->add(trigger(QStringLiteral("确认对话框"), [context] {
    if (context) async::spawn(ui::DialogUtil::showConfirmDialog(context, QStringLiteral("确定要删除该模板吗？"), [] {}));
  }));
  live->add(trigger(QStringLiteral("关闭标签"), [context] {
    if (context) {
      async::spawn(ui::DialogUtil::showCloseTabDialog(context, QStringLiteral("是否需要保存该页面内容？"), [] {}, [] {}));
    }
  }));
  live->add(trigger(QStringLiteral("另存为模板"), [context] {
    if (context) {
      ui::DialogUtil::showSaveAsTemplateDialog(context, QStringLiteral("另存为模板"),
                                               [](QWidget*) { return QStringLiteral("模板名称"); },
                                               [](const QString& name) { ui::QORVLoading::showSuccess(name); });
    }
  }));
  live->add(trigger(QStringLiteral("提示对话框"), [context] {
    if (!context) return;
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    const t::AppTheme& theme = t::AppTheme::of(context);
    rows->addWidget(ui::ConsultDialog::renderItem(QStringLiteral("腾讯控股 00700"), theme, QStringLiteral("股票")));
    rows->addWidget(ui::ConsultDialog::renderItem(QStringLiteral("368.200"), theme, QStringLiteral("价格")));
    rows->addWidget(ui::ConsultDialog::renderItem(QStringLiteral("500"), theme, QStringLiteral("数量"),
                                                  {.tips = QStringLiteral("股")}));
    async::spawn(ui::ConsultDialog::showPCPopTips(context, content, theme, QStringLiteral("确认下单"),
                                                  QStringLiteral("提示"),
                                                  {.tipIconPath = QStringLiteral("assets/images/yiwen.svg")}));
  }));
  live->add(trigger(QStringLiteral("撤单确认"), [context] {
    if (!context) return;
    const t::AppTheme& theme = t::AppTheme::of(context);
    async::spawn(ui::ConsultDialog::showPopTips(
        context, ui::ConsultDialog::renderItem(QStringLiteral("买入 500 股"), theme, QStringLiteral("订单")), theme,
        QStringLiteral("撤单")));
  }));
  live->add(trigger(QStringLiteral("页面对话框"), [context] {
    if (!context) return;
    async::spawn(ui::DesktopDialog::show(context, new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon),
                                         QStringLiteral("汇率"), 320, 480));
  }));
  return column({stills, pages, live});
}

QWidget* feedbackSection(QWidget* page) {
  QPointer<QWidget> context(page);
  auto* stills = new SampleRow;
  stills->add(new ui::IndicatorContainer(new ui::LoadingIndicator(18), QStringLiteral("加载中...")),
              QStringLiteral("show"));
  stills->add(new ui::IndicatorContainer(nullptr, QStringLiteral("委托已提交")), QStringLiteral("showToast"));
  stills->add(new ui::NetworkToast({QStringLiteral("网络连接超时，请稍后重试"), QStringLiteral("504"),
                                    QStringLiteral("/account/newOrder/v3")}),
              QStringLiteral("showNetworkToast"));

  auto* live = new SampleRow;
  live->add(trigger(QStringLiteral("加载 2 秒"), [] {
    ui::QORVLoading::show();
    async::spawn([]() -> QCoro::Task<void> {
      co_await async::delay(std::chrono::seconds(2));
      ui::QORVLoading::dismiss();
    });
  }));
  live->add(trigger(QStringLiteral("成功"), [] { ui::QORVLoading::showSuccess(QStringLiteral("保存成功")); }));
  live->add(trigger(QStringLiteral("失败"), [] { ui::QORVLoading::showError(QStringLiteral("下单失败")); }));
  live->add(trigger(QStringLiteral("信息"), [] { ui::QORVLoading::showInfo(QStringLiteral("别名不能为纯空格")); }));
  live->add(trigger(QStringLiteral("底部文字"), [] {
    ui::QORVLoading::showToast(QStringLiteral("已复制"), {.toastPosition = ui::LoadingToastPosition::bottom});
  }));
  live->add(trigger(QStringLiteral("网络错误"), [] {
    ui::QORVLoading::showNetworkToast(QStringLiteral("网络异常"), QStringLiteral("500"), QStringLiteral("/user/logoff"));
  }));
  live->add(trigger(QStringLiteral("底部通知"), [context] {
    if (context) ui::QORVToast::show(context, new ui::IndicatorContainer(nullptr, QStringLiteral("已退出登录")));
  }));
  live->add(trigger(QStringLiteral("推送横幅"), [context] {
    if (context) {
      ui::MessageToastUtils::showMessageNotification(context, [] {}, QStringLiteral("您的订单已全部成交"),
                                                     QStringLiteral("成交通知"));
    }
  }));
  return column({stills, live});
}

// Every other load fails, so the retry shows. What it needs is a parameter,
// kept in its own frame while it waits.
QCoro::Task<ui::WidgetStatusData> demoLoad(std::shared_ptr<int> attempts) {
  co_await async::delay(std::chrono::milliseconds(600));
  if ((*attempts)++ % 2 == 0) throw std::runtime_error("演示失败");
  co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
}

QWidget* statusSection() {
  auto* row = new SampleRow;
  const auto sized = [](QWidget* w, QSize size) {
    w->setFixedSize(size);
    return w;
  };
  row->add(sized(new ui::StatusLoadingView, QSize(160, 120)), QStringLiteral("loading"));
  row->add(sized(new ui::StatusEmptyView, QSize(160, 150)), QStringLiteral("empty"));
  row->add(sized(new ui::StatusErrorView([] {}), QSize(160, 180)), QStringLiteral("error · retry"));
  row->add(sized(new ui::ErrorData([] {}), QSize(190, 230)), QStringLiteral("ErrorData"));
  row->add(sized(new ui::EmptyData({.text = QStringLiteral("暂无持仓")}), QSize(170, 160)), QStringLiteral("EmptyData"));
  row->add(sized(new ui::EmptyData(), QSize(170, 160)), QStringLiteral("EmptyData · no text"));

  auto* row2 = new SampleRow;
  row2->add(sized(new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData), QSize(140, 110)),
            QStringLiteral("noData"));
  row2->add(sized(new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon), QSize(140, 110)),
            QStringLiteral("comingSoon"));
  row2->add(sized(new ui::StatusLoadSourceFail, QSize(140, 90)), QStringLiteral("StatusLoadSourceFail"));
  row2->add(new ui::NomoreTips(QStringLiteral("没有更多了"), QMargins(0, 8, 0, 8)), QStringLiteral("NomoreTips"));
  row2->add(new ui::Skeleton(2, true, 420), QStringLiteral("Skeleton"));

  // A container that loads, fails and retries into content.
  auto attempts = std::make_shared<int>(0);
  auto* container = new ui::StatusContainer({
      .onLoad = [attempts](QWidget*) { return demoLoad(attempts); },
      .builder = [](QWidget* parent, const ui::StatusExtDataPtr&) -> QWidget* {
        auto* done = label(QStringLiteral("内容已加载"), 14, t::ColorType::primaryText);
        done->setParent(parent);
        done->setAlignment(Qt::AlignCenter);
        return done;
      }});
  container->setFixedSize(200, 180);
  row2->add(container, QStringLiteral("StatusContainer"));
  return column({row, row2});
}

}  // namespace

ComponentGalleryPage::ComponentGalleryPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("componentGallery"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->viewport()->setAutoFillBackground(false);
  _content = new QWidget;
  _content->setObjectName(QStringLiteral("galleryContent"));
  auto* sections = new QVBoxLayout(_content);
  sections->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding);
  sections->setSpacing(kSectionGap);
  sections->addWidget(new Section(QStringLiteral("主题颜色"), paletteSection()));
  sections->addWidget(new Section(QStringLiteral("文字样式"), textStyleSection()));
  sections->addWidget(new Section(QStringLiteral("按钮与勾选框"), buttonSection()));
  sections->addWidget(new Section(QStringLiteral("文字"), textSection()));
  sections->addWidget(new Section(QStringLiteral("指示器"), indicatorSection()));
  sections->addWidget(new Section(QStringLiteral("鼠标与焦点"), wrapperSection()));
  sections->addWidget(new Section(QStringLiteral("页面框架"), pageFrameSection()));
  sections->addWidget(new Section(QStringLiteral("菜单、气泡与面板"), overlaySection(this)));
  sections->addWidget(new Section(QStringLiteral("对话框"), dialogSection(this)));
  sections->addWidget(new Section(QStringLiteral("提示与加载"), feedbackSection(this)));
  sections->addWidget(new Section(QStringLiteral("状态视图"), statusSection()));
  sections->addWidget(new Section(QStringLiteral("小控件、筛选与图标"), controlsGallerySection()));
  sections->addWidget(new Section(QStringLiteral("输入与面板"), inputControlsSection()));
  sections->addWidget(new Section(QStringLiteral("表格"), tablesSection()));
  sections->addWidget(new Section(QStringLiteral("列表与堆栈"), listsSection()));
  sections->addWidget(new Section(QStringLiteral("折线图与环形图"), linePieSection()));
  sections->addWidget(new Section(QStringLiteral("分时小图与热力图"), miniChartsSection()));
  sections->addWidget(new Section(QStringLiteral("K线图"), klineChartsSection()));
  sections->addWidget(new Section(QStringLiteral("资金流向与涨跌分布"), marketSection()));
  sections->addWidget(new Section(QStringLiteral("整页"), hostedPagesSection()));
  sections->addStretch(1);
  _scroll->setWidget(_content);
  _content->setAutoFillBackground(false);
  outer->addWidget(_scroll);
  t::AppTheme::repaintOnChange(this);
}

void ComponentGalleryPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), t::AppTheme::of(this).color().background);
}

}  // namespace qorvi::module::example
