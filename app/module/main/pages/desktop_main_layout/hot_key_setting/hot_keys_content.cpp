#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_content.h"

#include "app/config/statistic/hotkey_event.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_catalogue.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_record_item.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/hot_key_description_window.h"
#include "app/module/utils/finance/custom_segment.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/qorv_button.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"
#include "live_data/live_view_owner.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const theme::HotKeyPageStyle& pageStyleOf(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().hotKeyPage;
}

QStringList hotKeyTabTitles(const QWidget* context) {
  QStringList titles;
  for (const HotKeyCategory category : kHotKeyCategories) titles << HotKeyCatalogue::title(category)(context);
  return titles;
}

QCoro::Task<void> openDescriptionWindow() {
  try {
    QCoro::Task<void> showing = HotKeyDescriptionWindow::show();
    co_await std::move(showing);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("hot-key description not opened: ") + QString::fromUtf8(e.what()));
  }
}

// The bordered box: its header row painted here, the tabs below it.
class HotKeysBox final : public QWidget {
public:
  explicit HotKeysBox(QWidget* parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::HotKeyPageStyle& style = pageStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(style.border, style.boxBorder));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style.boxRadius, style.boxRadius);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(1, style.headerHeight, width() - 2, 1), style.border);
    QFont font = p.font();
    font.setPixelSize(style.headerPixelSize);
    p.setFont(font);
    p.setPen(style.headerFg);
    const l10n::L10n t = l10n::L10n::of(this);
    const int half = width() / 2;
    p.drawText(QRect(style.rowPaddingX, 1, half - style.rowPaddingX, style.headerHeight - 1),
               Qt::AlignLeft | Qt::AlignVCenter, t.functionDescription());
    p.drawText(QRect(half, 1, half - style.rowPaddingX, style.headerHeight - 1), Qt::AlignLeft | Qt::AlignVCenter,
               t.keyValueSetting());
  }
};

// The help icon and "HotKey Description", with the hand cursor.
class DescriptionLink final : public QWidget {
public:
  explicit DescriptionLink(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hotKeyDescriptionLink"));
    setCursor(Qt::PointingHandCursor);
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::HotKeyPageStyle style;
    QFont font = this->font();
    font.setPixelSize(style.fieldPixelSize);
    const int text = QFontMetrics(font).horizontalAdvance(l10n::L10n::of(this).hotKeyDescription());
    return {style.helpIconSize + style.helpIconGap + text + 2, style.resetAllButton.height()};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::HotKeyPageStyle& style = pageStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF icon(0, (height() - style.helpIconSize) / 2.0, style.helpIconSize, style.helpIconSize);
    theme::paintTintedSvg(p, icon, QStringLiteral("assets/images/bangzhu.svg"), style.linkFg);
    QFont font = p.font();
    font.setPixelSize(style.fieldPixelSize);
    p.setFont(font);
    p.setPen(style.linkFg);
    p.drawText(QRect(style.helpIconSize + style.helpIconGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
               l10n::L10n::of(this).hotKeyDescription());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    async::spawn(openDescriptionWindow());
    (void)config::statistic::HotkeyEvent::hotkeyIntroduce().report();
  }
};

}  // namespace

HotKeysContent::HotKeysContent(QWidget* parent, Factory factory) : QWidget(parent) {
  setObjectName(QStringLiteral("hotKeysContent"));
  if (!factory) factory = [] { return HotKeysSettingVMFactory().create(); };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new live_data::LiveViewOwner<HotKeysSettingVM>(
      std::move(factory), [](QWidget& context, HotKeysSettingVM& vm) -> QWidget* { return new HotKeysPage(vm, &context); },
      this));
}

HotKeysSettingVM* HotKeysContent::viewModel() const {
  auto* owner = findChild<live_data::LiveViewOwnerBase*>();
  return owner ? static_cast<HotKeysSettingVM*>(owner->viewModel()) : nullptr;
}

HotKeysPage::HotKeysPage(HotKeysSettingVM& viewModel, QWidget* parent) : QWidget(parent), _vm(viewModel) {
  setObjectName(QStringLiteral("hotKeysPage"));
  const theme::HotKeyPageStyle style;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(style.rowPaddingX, style.topGap, style.rowPaddingX, style.footerGap);
  column->setSpacing(0);

  _segment = new finance::CustomSegment(hotKeyTabTitles(this), 0,
                                        [this](int index) {
                                          if (const auto* event = config::statistic::HotkeyEvent::hotKeyTabAt(index)) {
                                            (void)event->report();
                                          }
                                          selectTab(index);
                                        },
                                        this);
  _segment->setFixedSize(style.segmentItemWidth * static_cast<int>(kHotKeyCategories.size()), style.segmentHeight);
  column->addWidget(_segment, 0, Qt::AlignLeft);
  column->addSpacing(style.segmentGap);

  auto* box = new HotKeysBox(this);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(1, style.headerHeight + 1, 1, 1);
  _tabs = new QStackedWidget(box);
  HotKeyRecordItem::Callbacks callbacks{
      .record = [vm = &_vm](core::HotKeyType type, hot_keys::KeyCode key,
                            hot_keys::KeyModifiers modifiers) { async::spawn(vm->onRecorded(type, key, modifiers)); },
      .reset = [vm = &_vm](core::HotKeyType type) { async::spawn(vm->reset(type)); },
      .clear = [vm = &_vm](core::HotKeyType type) { async::spawn(vm->clear(type)); }};
  for (const HotKeyCategory category : kHotKeyCategories) {
    auto* scroll = new QScrollArea(_tabs);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const core::HotKeyType type : HotKeyCatalogue::actions(category)) {
      if (HotKeysSettingVM::Binding* binding = _vm.hotKey(type)) {
        auto* item = new HotKeyRecordItem(type, *binding, callbacks, list);
        _rows.at(static_cast<std::size_t>(category)).append(item);
        rows->addWidget(item);
      }
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    _tabs->addWidget(scroll);
  }
  boxLayout->addWidget(_tabs);
  column->addWidget(box, 1);
  column->addSpacing(style.footerGap);

  auto* footer = new QHBoxLayout();
  footer->setContentsMargins(0, 0, 0, 0);
  _link = new DescriptionLink(this);
  footer->addWidget(_link);
  footer->addStretch(1);
  _resetAll = new ui::QORVButton(
      ui::QORVButton::Options{.text = l10n::L10n::of(this).defaultSetting(),
                              .textColor = ui::ThemedColor::rule([](const theme::AppTheme& t) {
                                return t.styles().hotKeyPage.textFg;
                              }),
                              .fontSize = style.fieldPixelSize,
                              .fontWeight = 400,
                              .border = ui::QORVButton::Border{ui::ThemedColor::rule([](const theme::AppTheme& t) {
                                                                 return t.styles().hotKeyPage.border;
                                                               }),
                                                               1},
                              .width = static_cast<qreal>(style.resetAllButton.width()),
                              .height = static_cast<qreal>(style.resetAllButton.height()),
                              .radius = style.resetAllRadius,
                              .onTap = [vm = &_vm] { vm->resetAll(); }},
      this);
  _resetAll->setObjectName(QStringLiteral("hotKeyResetAllButton"));
  footer->addWidget(_resetAll);
  column->addLayout(footer);

  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { retranslate(); });
  (void)theme::AppTheme::repaintOnChange(this);
}

int HotKeysPage::currentTab() const { return _tabs->currentIndex(); }

void HotKeysPage::selectTab(int index) {
  if (index < 0 || index >= _tabs->count()) return;
  _tabs->setCurrentIndex(index);
  _segment->setSelected(index);
}

QList<HotKeyRecordItem*> HotKeysPage::rows(int index) const {
  if (index < 0 || index >= static_cast<int>(_rows.size())) return {};
  return _rows.at(static_cast<std::size_t>(index));
}

HotKeyRecordItem* HotKeysPage::row(core::HotKeyType type) const {
  for (HotKeyRecordItem* item : findChildren<HotKeyRecordItem*>()) {
    if (item->type() == type) return item;
  }
  return nullptr;
}

void HotKeysPage::retranslate() {
  _segment->setTitles(hotKeyTabTitles(this));
  _resetAll->setText(l10n::L10n::of(this).defaultSetting());
  _link->updateGeometry();
  update();
}

}  // namespace qorvi::module::main
