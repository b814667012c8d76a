#include "app/module/main/pages/desktop_main_layout/settings/watch_list_setting.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/settings/setting_option_block.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

using watchlist::WatchlistManager;

constexpr QSize kPriceTile{128, 32};
constexpr QSize kTagTile{128, 48};
constexpr QSize kSample{55, 16};
constexpr char32_t kPositionGlyph = 0xE662;  // 58978
const QString kShow = QStringLiteral("show");
const QString kHidden = QStringLiteral("hidden");

QVBoxLayout* column(QWidget* owner) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

void drawLabel(QPainter& p, const QRect& box, const QString& label, const QColor& color) {
  QFont font = p.font();
  font.setPixelSize(theme::SettingOptionStyle().labelPixelSize);
  p.setFont(font);
  p.setPen(color);
  p.drawText(box.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
}

// Rebuilds the block whenever the manager's profile changes.
void follow(QWidget* owner, SettingOptionBlock* block) {
  QObject::connect(&WatchlistManager::shared(), &state::ChangeNotifier::changed, owner, [block] { block->update(); });
}

}  // namespace

WatchlistPriceDisplaySetting::WatchlistPriceDisplaySetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("watchlistPriceDisplaySetting"));
  _block = new SettingOptionBlock(
      [](const QWidget* context) { return l10n::L10n::of(context).setting_general_price_display(); },
      [](const QWidget* context) {
        const bool hidden = WatchlistManager::shared().watchProfile().isChangeBackgroundHidden.value_or(false);
        const theme::AppTheme& t = theme::AppTheme::of(context);
        const QColor rise = t.color().raise;
        const QColor label = t.styles().settingOption.labelFg;
        const l10n::L10n& texts = l10n::L10n::of(context);
        const auto tile = [&](const QString& text, bool filled, bool current) {
          return SettingOptionTile{kPriceTile, current, [text, filled, rise, label](QPainter& p, const QRect& box) {
                                     drawLabel(p, box, text, label);
                                     const QRect sample(box.right() - 10 - kSample.width(),
                                                        box.center().y() - kSample.height() / 2, kSample.width(),
                                                        kSample.height());
                                     if (filled) p.fillRect(sample, rise);
                                     p.setPen(filled ? theme::onFillStyle().ink : rise);
                                     p.drawText(sample, Qt::AlignCenter, QStringLiteral("+9.99%"));
                                   }};
        };
        return std::vector<SettingOptionTile>{tile(texts.setting_general_display(), true, !hidden),
                                              tile(texts.setting_general_undisplay(), false, hidden)};
      },
      [this](int index) { choose(index); }, {}, this);
  column(this)->addWidget(_block);
  follow(this, _block);
}

void WatchlistPriceDisplaySetting::choose(int index) {
  const bool hidden = WatchlistManager::shared().watchProfile().isChangeBackgroundHidden.value_or(false);
  if ((index == 1) == hidden) return;  // the current tile
  WatchlistManager::shared().toggleChangeBackgroundHidden();
  (void)config::statistic::SelfSelectTabEvent::watchlistPriceDisplaySetting(index == 0 ? kShow : kHidden).report();
}

WatchListTagHiddenSetting::WatchListTagHiddenSetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("watchListTagHiddenSetting"));
  _block = new SettingOptionBlock(
      [](const QWidget* context) { return l10n::L10n::of(context).selfTab_display_position_label(); },
      [](const QWidget* context) {
        const bool hidden = WatchlistManager::shared().watchProfile().isTagHidden.value_or(false);
        const theme::AppTheme& t = theme::AppTheme::of(context);
        const QColor label = t.styles().settingOption.labelFg;
        const QColor text = t.color().primaryText;
        const QColor muted = t.color().secondaryText;
        const QColor position = t.color().gold;
        const l10n::L10n& texts = l10n::L10n::of(context);
        const QString name = texts.selfTab_stock_name();
        const auto tile = [&](const QString& caption, bool glyph, bool current) {
          return SettingOptionTile{kTagTile, current, [=](QPainter& p, const QRect& box) {
                                     drawLabel(p, box, caption, label);
                                     QFont font = p.font();
                                     font.setPixelSize(12);
                                     p.setFont(font);
                                     p.setPen(text);
                                     const int left = box.center().x();
                                     const int top = box.top() + 8;
                                     const int nameWidth = p.fontMetrics().horizontalAdvance(name);
                                     p.drawText(QRect(left, top, nameWidth, 16), Qt::AlignLeft | Qt::AlignVCenter, name);
                                     if (glyph) {
                                       theme::paintIconGlyph(p, QRectF(left + nameWidth + 4, top + 3, 9, 9),
                                                             kPositionGlyph, 9, position);
                                     }
                                     font.setPixelSize(10);
                                     p.setFont(font);
                                     p.setPen(muted);
                                     p.drawText(QRect(left, top + 18, 60, 14), Qt::AlignLeft | Qt::AlignVCenter,
                                                QStringLiteral("HK  00000"));
                                   }};
        };
        return std::vector<SettingOptionTile>{tile(texts.setting_general_display(), true, !hidden),
                                              tile(texts.setting_general_undisplay(), false, hidden)};
      },
      [this](int index) { choose(index); }, {}, this);
  column(this)->addWidget(_block);
  follow(this, _block);
}

void WatchListTagHiddenSetting::choose(int index) {
  const bool hidden = WatchlistManager::shared().watchProfile().isTagHidden.value_or(false);
  if ((index == 1) == hidden) return;
  WatchlistManager::shared().toggleTagHidden();
  (void)config::statistic::SelfSelectTabEvent::watchlistTagHiddenSetting(index == 0 ? kShow : kHidden).report();
}

WatchListAutoSortSetting::WatchListAutoSortSetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("watchListAutoSortSetting"));
  setCursor(Qt::PointingHandCursor);
  connect(&WatchlistManager::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

QSize WatchListAutoSortSetting::sizeHint() const {
  const theme::SettingOptionStyle style;
  return {400, style.blockTop + style.titlePixelSize + style.titleGap + 20};
}

void WatchListAutoSortSetting::toggle() {
  const bool on = !WatchlistManager::shared().watchProfile().isAutomaticSort.value_or(false);
  WatchlistManager::shared().toggleAutomaticSort();
  (void)config::statistic::SelfSelectTabEvent::watchlistAutoSortSetting(on ? QStringLiteral("true") : QStringLiteral("false"))
      .report();
}

void WatchListAutoSortSetting::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const theme::SettingOptionStyle& style = t.styles().settingOption;
  const l10n::L10n& texts = l10n::L10n::of(this);
  QFont font = p.font();
  font.setPixelSize(style.titlePixelSize);
  p.setFont(font);
  p.setPen(style.titleFg);
  const int titleTop = style.blockTop;
  p.drawText(QRect(style.blockLeft, titleTop, width() - style.blockLeft, style.titlePixelSize + 4),
             Qt::AlignLeft | Qt::AlignVCenter, texts.selfTab_intelligent_sort());
  const bool on = WatchlistManager::shared().watchProfile().isAutomaticSort.value_or(false);
  const int rowTop = titleTop + style.titlePixelSize + style.titleGap;
  theme::paintIconGlyph(p, QRectF(style.blockLeft, rowTop + 3, kGlyphSize, kGlyphSize), on ? 0xE6AD : 0xE6AB,
                        kGlyphSize, on ? t.color().highlightText : t.color().tertiaryText, QStringLiteral("redirodoro"));
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(t.color().primaryText);
  p.drawText(QRect(style.blockLeft + kGlyphSize + kGap, rowTop, width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
             texts.selfTab_front_auto_trade_market());
}

void WatchListAutoSortSetting::mouseReleaseEvent(QMouseEvent* event) {
  const theme::SettingOptionStyle style;
  if (event->button() == Qt::LeftButton && event->position().y() >= style.blockTop + style.titlePixelSize) toggle();
}

WatchListSetting::WatchListSetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("watchListSetting"));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroll);
  QVBoxLayout* rows = column(list);
  rows->addWidget(new WatchlistPriceDisplaySetting(list));
  rows->addWidget(new WatchListTagHiddenSetting(list));
  rows->addWidget(new WatchListAutoSortSetting(list));
  rows->addStretch(1);
  scroll->setWidget(list);
  column(this)->addWidget(scroll);
}

}  // namespace qorvi::module::main
