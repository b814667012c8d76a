#include "app/module/utils/settings/setting_option_block.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module {

SettingOptionBlock::SettingOptionBlock(Title title, Tiles tiles, std::function<void(int)> onTap, Look look,
                                       QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _tiles(std::move(tiles)), _onTap(std::move(onTap)),
      _look(std::move(look)) {
  setMouseTracking(true);
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) { update(); });
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

int SettingOptionBlock::titleHeight() const {
  QFont font = this->font();
  font.setPixelSize(theme::SettingOptionStyle().titlePixelSize);
  return QFontMetrics(font).height();
}

QRect SettingOptionBlock::tileRect(int index) const {
  const theme::SettingOptionStyle style;
  const std::vector<SettingOptionTile> all = tiles();
  if (index < 0 || index >= static_cast<int>(all.size())) return {};
  int left = style.blockLeft;
  for (int i = 0; i < index; ++i) left += all[i].size.width() + style.tileGap;
  return {QPoint(left, style.blockTop + titleHeight() + _look.titleGap), all[index].size};
}

int SettingOptionBlock::hitTest(const QPoint& point) const {
  const int count = static_cast<int>(tiles().size());
  for (int i = 0; i < count; ++i) {
    if (tileRect(i).contains(point)) return i;
  }
  return -1;
}

QSize SettingOptionBlock::sizeHint() const {
  const theme::SettingOptionStyle style;
  int tallest = 0;
  int right = style.blockLeft;
  for (const SettingOptionTile& tile : tiles()) {
    tallest = std::max(tallest, tile.size.height());
    right += tile.size.width() + style.tileGap;
  }
  return {right, style.blockTop + titleHeight() + _look.titleGap + tallest};
}

void SettingOptionBlock::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::SettingOptionStyle& style = theme.styles().settingOption;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(style.titlePixelSize);
  p.setFont(font);
  p.setPen(_look.titleFg ? _look.titleFg(theme) : style.titleFg);
  p.drawText(QRect(style.blockLeft, style.blockTop, width() - style.blockLeft, titleHeight()),
             Qt::AlignLeft | Qt::AlignVCenter, _title(this));
  const std::vector<SettingOptionTile> all = tiles();
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    const QRect box = tileRect(i);
    if (all[i].paintContent) {
      p.save();
      all[i].paintContent(p, box);
      p.restore();
    }
    const QColor border = all[i].current ? (_look.currentBorder ? _look.currentBorder(theme) : style.currentBorder)
                                         : (_look.border ? _look.border(theme) : style.border);
    p.setPen(QPen(border, style.tileBorder));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), style.tileRadius, style.tileRadius);
  }
}

void SettingOptionBlock::mouseMoveEvent(QMouseEvent* event) {
  setCursor(hitTest(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SettingOptionBlock::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = hitTest(event->position().toPoint());
  if (index >= 0 && _onTap) _onTap(index);
}

}  // namespace qorvi::module
