#include "app/module/_main/pages/trade/trade_more_popup.h"

#include "app/module/_main/pages/trade/trade_fonts.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/trade_more_popup_style.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route.h"

#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <array>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main2 {
namespace {

const theme::TradeMorePopupStyle kStyle;

// Box widths whose three passes make a Gaussian of `sigma`.
std::array<int, 3> boxesFor(qreal sigma) {
  const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const qreal m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) out[size_t(i)] = i < m ? lower : upper;
  return out;
}

// One running-sum box pass along rows (or columns) of a premultiplied image.
void boxPass(const QImage& in, QImage& out, int radius, bool horizontal) {
  const int w = in.width();
  const int h = in.height();
  const int lines = horizontal ? h : w;
  const int length = horizontal ? w : h;
  const qreal scale = 1.0 / (2 * radius + 1);
  for (int line = 0; line < lines; ++line) {
    const auto at = [&](int i) -> QRgb {
      i = std::clamp(i, 0, length - 1);
      return horizontal ? reinterpret_cast<const QRgb*>(in.constScanLine(line))[i]
                        : reinterpret_cast<const QRgb*>(in.constScanLine(i))[line];
    };
    std::array<qreal, 4> sum{};
    for (int i = -radius - 1; i < radius; ++i) {
      const QRgb c = at(i);
      sum[0] += qAlpha(c), sum[1] += qRed(c), sum[2] += qGreen(c), sum[3] += qBlue(c);
    }
    for (int i = 0; i < length; ++i) {
      const QRgb add = at(i + radius);
      const QRgb drop = at(i - radius - 1);
      sum[0] += qAlpha(add) - qAlpha(drop), sum[1] += qRed(add) - qRed(drop);
      sum[2] += qGreen(add) - qGreen(drop), sum[3] += qBlue(add) - qBlue(drop);
      const QRgb v = qRgba(int(sum[1] * scale + 0.5), int(sum[2] * scale + 0.5), int(sum[3] * scale + 0.5),
                           int(sum[0] * scale + 0.5));
      if (horizontal) {
        reinterpret_cast<QRgb*>(out.scanLine(line))[i] = v;
      } else {
        reinterpret_cast<QRgb*>(out.scanLine(i))[line] = v;
      }
    }
  }
}

// The group block: title, then cells of a round icon over the entry's title.
class RowList final : public QWidget {
public:
  RowList(QWidget* context, QString title, std::vector<module::trade::EntryItem> entries, QWidget* parent)
      : QWidget(parent), _context(context), _title(std::move(title)), _entries(std::move(entries)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int w) const override {
    const int perLine = perLineFor(w);
    const int lines = int((_entries.size() + size_t(perLine) - 1) / size_t(perLine));
    return int(std::ceil(2 * kStyle.groupPadding + kStyle.groupTitlePixelSize * 1.4 + kStyle.groupTitleGap +
                         lines * cellHeight() + std::max(0, lines - 1) * kStyle.lineGap));
  }
  [[nodiscard]] QSize sizeHint() const override { return {375, heightForWidth(width() > 0 ? width() : 375)}; }

  [[nodiscard]] QRectF cellRect(size_t index) const {
    const int perLine = perLineFor(width());
    const qreal top = kStyle.groupPadding + kStyle.groupTitlePixelSize * 1.4 + kStyle.groupTitleGap;
    const int line = int(index) / perLine;
    const int column = int(index) % perLine;
    return {column * (kStyle.cellWidth + kStyle.cellGap), top + line * (cellHeight() + kStyle.lineGap),
            kStyle.cellWidth, cellHeight()};
  }

protected:
  // As high as its lines at this width: the cells wrap with the width.
  void resizeEvent(QResizeEvent*) override { setFixedHeight(heightForWidth(width())); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kStyle.groupTitle);
    p.setFont(tradeFont(font(), kStyle.groupTitlePixelSize, 700));
    p.drawText(QRectF(kStyle.groupTitleInset, kStyle.groupPadding, width(), kStyle.groupTitlePixelSize * 1.4),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _title);
    for (size_t i = 0; i < _entries.size(); ++i) {
      const module::trade::EntryItem& e = _entries[i];
      const QRectF cell = cellRect(i);
      const QRectF circle(cell.center().x() - kStyle.circle / 2, cell.top(), kStyle.circle, kStyle.circle);
      p.setPen(Qt::NoPen);
      p.setBrush(e.color.value_or(Qt::transparent));
      p.drawEllipse(circle);
      if (e.icon) theme::paintIconGlyph(p, circle, *e.icon, kStyle.iconPixelSize, kStyle.icon);
      p.setPen(kStyle.title);
      p.setFont(tradeFont(font(), kStyle.titlePixelSize));
      p.drawText(QRectF(cell.left() - kStyle.cellGap / 2, circle.bottom() + kStyle.titleGap,
                        cell.width() + kStyle.cellGap, kStyle.titlePixelSize),
                 Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, e.title);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    for (size_t i = 0; i < _entries.size(); ++i) {
      if (cellRect(i).contains(event->position()) && _entries[i].onTap) {
        _entries[i].onTap(_context);
        return;
      }
    }
  }

private:
  [[nodiscard]] static qreal cellHeight() { return kStyle.circle + kStyle.titleGap + kStyle.titlePixelSize; }
  [[nodiscard]] static int perLineFor(int w) {
    return std::max(1, int((w + kStyle.cellGap) / (kStyle.cellWidth + kStyle.cellGap)));
  }

  QPointer<QWidget> _context;
  QString _title;
  std::vector<module::trade::EntryItem> _entries;
};

// "回到交易": the only way out of the popup.
class BackPill final : public QWidget {
public:
  explicit BackPill(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(int(kStyle.backWidth), int(kStyle.backHeight));
    l10n::L10nProvider::shared().listen(this, [this] { update(); });
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kStyle.backBg);
    p.drawRoundedRect(QRectF(rect()), kStyle.backRadius, kStyle.backRadius);
    p.setPen(kStyle.backFg);
    p.setFont(tradeFont(font(), kStyle.backPixelSize, kStyle.backWeight));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, l10n::L10n::of(this).tradeTab_more_backToTrade());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (navigator::Navigator* nav = navigator::Navigator::of(this)) nav->pop();
  }
};

}  // namespace

QImage blurredImage(const QImage& image, qreal sigma) {
  if (image.isNull() || sigma <= 0) return image;
  QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage b(a.size(), a.format());
  for (int box : boxesFor(sigma)) {
    const int radius = (box - 1) / 2;
    boxPass(a, b, radius, true);
    boxPass(b, a, radius, false);
  }
  return a;
}

QWidget* renderRowList(QWidget* context, const QString& title, std::vector<module::trade::EntryItem> entries) {
  return new RowList(context, title, std::move(entries), nullptr);
}

TradeMorePopup::TradeMorePopup(const QImage& background, QWidget* parent)
    : QWidget(parent), _blurred(blurredImage(background, kStyle.blurSigma)) {
  setObjectName(QStringLiteral("tradeMorePopup"));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  scroll->viewport()->setAutoFillBackground(false);
  _scroll = scroll;
  _back = new BackPill(this);
  rebuild();
  l10n::L10nProvider::shared().listen(this, [this] { rebuild(); });
}

void TradeMorePopup::rebuild() {
  auto* scroll = static_cast<QScrollArea*>(_scroll);
  _column = new QWidget;
  _column->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(_column);
  layout->setContentsMargins(int(kStyle.sideInset), 0, int(kStyle.sideInset), int(kStyle.bottomInset + kStyle.backHeight));
  layout->setSpacing(0);
  layout->addStretch(1);
  // Read on every build: titles in the current locale.
  for (auto& [title, entries] : module::trade::EntryCollect::entriesPopupMap()) {
    layout->addWidget(renderRowList(this, title, std::move(entries)));
  }
  layout->addStretch(1);
  scroll->setWidget(_column);
  // The scroll area fills what it holds; the blur under it must show through.
  _column->setAutoFillBackground(false);
  update();
}

void TradeMorePopup::resizeEvent(QResizeEvent*) {
  _scroll->setGeometry(rect());
  _back->setGeometry(backRect().toRect());
  _back->raise();
}

QRectF TradeMorePopup::backRect() const {
  return {std::round((width() - kStyle.backWidth) / 2), height() - kStyle.backBottom - kStyle.backHeight,
          kStyle.backWidth, kStyle.backHeight};
}

void TradeMorePopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!_blurred.isNull()) p.drawImage(QRectF(rect()), _blurred);
  p.fillRect(rect(), kStyle.barrier);
}

void TradeMorePopup::open(QWidget* context) {
  navigator::Navigator* nav = context != nullptr ? navigator::Navigator::of(context) : nullptr;
  if (nav == nullptr) return;
  // The window as it is now, blurred once by the popup.
  QWidget* window = context->window();
  const QImage background = window->grab().toImage();
  const auto slideDown = [](QWidget* page, bool entering, std::chrono::milliseconds duration) -> QAbstractAnimation* {
    auto* animation = new QPropertyAnimation(page, "pos");
    const QPoint shown = page->pos();
    const QPoint above(shown.x(), -page->height());
    animation->setStartValue(entering ? above : shown);
    animation->setEndValue(entering ? shown : above);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    return animation;
  };
  async::spawn(nav->push(navigator::Route::page(
      {QStringLiteral("tradeMorePopup"), {}},
      [background](QWidget* parent, const navigator::RouteSettings&) { return new TradeMorePopup(background, parent); },
      navigator::TransitionType::slideFromRight, slideDown, kStyle.slide)));
}

}  // namespace qorvi::module::main2
