#include "app/module/utils/settings/up_down_color_setting.h"

#include "app/config/statistic/click_events.h"
#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/window/common_event.h"
#include "app/module/utils/settings/setting_option_block.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module {

namespace {

constexpr char32_t kUpArrow = 0xE69F;
constexpr char32_t kDownArrow = 0xE6A0;
constexpr int kInnerSpace = 13;
constexpr int kRiseFallTitleGap = 10;
constexpr int kArrowPixelSize = 14;
constexpr int kLabelPixelSize = 12;

// Label and arrow in the colour the label names.
void paintRiseFallHalf(QPainter& p, const QRect& box, const QString& label, char32_t arrow, const QColor& color,
               Qt::Alignment side) {
  QFont font = p.font();
  font.setPixelSize(kLabelPixelSize);
  p.setFont(font);
  const int labelWidth = p.fontMetrics().horizontalAdvance(label);
  const int width = labelWidth + kArrowPixelSize;
  const int left = side == Qt::AlignLeft ? box.left() + kInnerSpace : box.right() + 1 - kInnerSpace - width;
  p.setPen(color);
  p.drawText(QRect(left, box.top(), labelWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
  const QRectF glyph(left + labelWidth, box.top() + (box.height() - kArrowPixelSize) / 2.0, kArrowPixelSize,
                     kArrowPixelSize);
  theme::paintIconGlyph(p, glyph, arrow, kArrowPixelSize, color, ui::kRedirodoroFamily);
}

SettingOptionTile upDownTile(UpDownType type, bool current, const theme::CustomColor& c) {
  const bool redUp = type == UpDownType::RED_UP_GREEN_DOWN;
  // The palette's own red and green, never swapped: both boxes look alike in either convention.
  const QColor red = c.raise;
  const QColor green = c.fall;
  return SettingOptionTile{
      theme::SettingOptionStyle().labelTile, current, [redUp, red, green](QPainter& p, const QRect& box) {
        paintRiseFallHalf(p, box, redUp ? QStringLiteral("红涨") : QStringLiteral("绿涨"), kUpArrow, redUp ? red : green,
                  Qt::AlignLeft);
        paintRiseFallHalf(p, box, redUp ? QStringLiteral("绿跌") : QStringLiteral("红跌"), kDownArrow, redUp ? green : red,
                  Qt::AlignRight);
      }};
}

}  // namespace

QString upDownTypeName(UpDownType type) {
  return type == UpDownType::RED_UP_GREEN_DOWN ? QStringLiteral("RED_UP_GREEN_DOWN")
                                               : QStringLiteral("RED_DOWN_GREEN_UP");
}

UpDownColorSetting::UpDownColorSetting(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("upDownColorSetting"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SettingOptionBlock::Look look;
  look.titleGap = kRiseFallTitleGap;
  look.titleFg = [](const theme::AppTheme& t) { return t.color().secondaryText; };
  look.currentBorder = [](const theme::AppTheme& t) { return t.styles().roles.accent; };
  look.border = [](const theme::AppTheme& t) { return t.styles().roles.border; };
  _block = new SettingOptionBlock(
      [](const QWidget* context) { return l10n::L10n::of(context).mineTab_color_up_and_down(); },
      [this](const QWidget* context) {
        const theme::CustomColor& c = theme::AppTheme::of(context).color();
        const UpDownType now = current();
        return std::vector<SettingOptionTile>{
            upDownTile(UpDownType::RED_UP_GREEN_DOWN, now == UpDownType::RED_UP_GREEN_DOWN, c),
            upDownTile(UpDownType::RED_DOWN_GREEN_UP, now == UpDownType::RED_DOWN_GREEN_UP, c)};
      },
      [this](int index) { press(index == 0 ? UpDownType::RED_UP_GREEN_DOWN : UpDownType::RED_DOWN_GREEN_UP); },
      std::move(look), this);
  layout->addWidget(_block);
}

UpDownType UpDownColorSetting::current() const {
  return theme::AppTheme::of(this).raiseFallReverseSetting().value_or(false) ? UpDownType::RED_DOWN_GREEN_UP
                                                                             : UpDownType::RED_UP_GREEN_DOWN;
}

void UpDownColorSetting::press(UpDownType type) {
  using namespace config::statistic;
  (void)(type == UpDownType::RED_UP_GREEN_DOWN ? ClickEvents::upAndDownColorRedUp()
                                               : ClickEvents::upAndDownColorGreenUp())
      .report();
  if (type == current()) return;
  const bool reverse = type != UpDownType::RED_UP_GREEN_DOWN;
  async::spawn(window::CommonEvent::updateRaiseFallColor(reverse));
  theme::AppTheme::of(this).setReverseRaiseFallColor(reverse);
  (void)SelfSelectTabEvent::upDownColorSetting(upDownTypeName(type)).report();
}

}  // namespace qorvi::module
