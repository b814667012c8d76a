#include "app/module/utils/trade/action/asset_desc_row.h"

#include "app_theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace qorvi::module::trade {

namespace {

constexpr int kMaxPixelSize = 12;
constexpr int kMinPixelSize = 7;
constexpr int kGap = 4;

QFont fontOf(const QWidget* w, int px) {
  QFont f = w->font();
  f.setPixelSize(px);
  return f;
}

}  // namespace

AssetDescRow::AssetDescRow(const std::vector<std::pair<QString, QString>>& pairs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("assetDescRow"));
  for (const auto& [title, value] : pairs) _pairs.push_back({title, value});
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AssetDescRow::sizeHint() const { return {300, kHeight}; }

QRect AssetDescRow::boxOf(std::size_t index) const {
  const int first = width() * 4 / 7;
  return index == 0 ? QRect(0, 0, first, height()) : QRect(first, 0, width() - first, height());
}

int AssetDescRow::pixelSizeOf(std::size_t index) const {
  if (index >= _pairs.size()) return kMaxPixelSize;
  const AssetDesc& d = _pairs[index];
  const int room = boxOf(index).width() - kGap;
  for (int px = kMaxPixelSize; px > kMinPixelSize; --px) {
    const QFontMetrics m(fontOf(this, px));
    if (m.horizontalAdvance(d.title) + kGap + m.horizontalAdvance(d.value) <= room) return px;
  }
  return kMinPixelSize;
}

void AssetDescRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  for (std::size_t i = 0; i < _pairs.size() && i < 2; ++i) {
    const QRect box = boxOf(i);
    const QFont f = fontOf(this, pixelSizeOf(i));
    const QFontMetrics m(f);
    p.setFont(f);
    p.setPen(c.secondaryText);
    const int titleWidth = std::min(m.horizontalAdvance(_pairs[i].title), box.width());
    p.drawText(QRect(box.left(), box.top(), titleWidth, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
               _pairs[i].title);
    p.setPen(c.primaryText);
    const QRect valueBox(box.left() + titleWidth + kGap, box.top(), box.width() - titleWidth - kGap, box.height());
    p.drawText(valueBox, Qt::AlignVCenter | Qt::AlignLeft, m.elidedText(_pairs[i].value, Qt::ElideRight, valueBox.width()));
  }
}

}  // namespace qorvi::module::trade
