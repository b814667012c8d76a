#include "app/module/ipo/pages/ipo_detail/ipo_detail_header.h"

#include "app/module/ipo/pages/ipo_detail/ipo_detail_texts.h"
#include "app/module/utils/ipo/step_widget.h"
#include "app/module/ipo/pages/ipo_detail/ipo_detail_paint_p.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/panel/turn_until_done.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_detail_style.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

// The title's refresh icon: it turns while its action runs and stops upright
// once it is done; a tap while it turns does nothing.
class RefreshIcon final : public ui::MouseRegion {
public:
  RefreshIcon(IpoDetailHeader::OnRefresh onRefresh, QWidget* parent)
      : MouseRegion(nullptr, parent), _onRefresh(std::move(onRefresh)) {
    setObjectName(QStringLiteral("ipo_detail_refresh"));
    setHandlesTaps(true);
    setHitTest(HitTest::opaque);
    setCursor(Qt::PointingHandCursor);
    const theme::IpoDetailStyle s;
    setFixedSize(static_cast<int>(s.refreshBox), static_cast<int>(s.refreshBox));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void tap() override {
    if (!_turn.start()) return;
    async::spawn(run());
  }

  void paintEvent(QPaintEvent*) override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(360.0 * _turn.turn());
    p.translate(-width() / 2.0, -height() / 2.0);
    theme::paintIconGlyph(p, QRectF(rect()), theme::glyph::refresh, s.refreshIcon, s.secondaryText);
  }

private:
  QCoro::Task<void> run() {
    const QPointer<RefreshIcon> alive(this);
    try {
      if (_onRefresh) {
        QCoro::Task<void> running = _onRefresh();
        co_await std::move(running);
      }
    } catch (...) {
      // A failed reload stops the icon like one that succeeds.
    }
    if (alive) alive->_turn.finish();
  }

  IpoDetailHeader::OnRefresh _onRefresh;
  ui::TurnUntilDone _turn{this};
};

}  // namespace

// The painted rows above the timeline: title, price and key figures.
class IpoDetailHeader::TitleBlock final : public QWidget {
public:
  TitleBlock(IpoDetailHeader& header, OnRefresh onRefresh) : QWidget(&header), _header(header) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _refresh = new RefreshIcon(std::move(onRefresh), this);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] ui::MouseRegion* refresh() const { return _refresh; }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    return {360, static_cast<int>(std::ceil(s.titleRowHeight + s.priceRowHeight + 2 * s.figureRowHeight))};
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void resizeEvent(QResizeEvent*) override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    const qreal right = width() - s.horizontalPadding - s.flagWidth - s.flagGap;
    _refresh->move(static_cast<int>(right - s.refreshBox), static_cast<int>((s.titleRowHeight - s.refreshBox) / 2));
  }

  void paintEvent(QPaintEvent*) override {
    const theme::IpoDetailStyle s = detail::detailStyleOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), s.background);
    const qreal left = s.horizontalPadding;
    const qreal right = width() - s.horizontalPadding;

    // Title row: code, name, then the refresh button and the flag at the right.
    const QRectF row(left, 0, right - left, s.titleRowHeight);
    const QFont codeFont = detail::pixelFont(font(), s.codeTextSize, 500);
    p.setFont(codeFont);
    p.setPen(s.text);
    const qreal codeWidth = QFontMetricsF(codeFont).horizontalAdvance(_header._code);
    p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, _header._code);
    const QFont nameFont = detail::pixelFont(font(), s.nameTextSize, 500);
    const qreal nameLeft = left + codeWidth + s.nameGap;
    const qreal nameRight = _refresh->x() - s.nameGap;
    p.setFont(nameFont);
    p.drawText(QRectF(nameLeft, 0, std::max<qreal>(0, nameRight - nameLeft), s.titleRowHeight),
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(nameFont).elidedText(_header._name, Qt::ElideRight, std::max<qreal>(0, nameRight - nameLeft)));
    const QPixmap flag(theme::assetFile(_header._flag));
    if (!flag.isNull()) {
      const qreal h = flag.width() > 0 ? s.flagWidth * flag.height() / flag.width() : s.flagWidth;
      p.drawPixmap(QRectF(right - s.flagWidth, (s.titleRowHeight - h) / 2, s.flagWidth, h), flag, QRectF(flag.rect()));
    }

    // Price line: the price in large type and the small unit after it.
    const QFont priceFont = detail::pixelFont(font(), s.priceTextSize, 500);
    const QFontMetricsF priceMetrics(priceFont);
    const qreal baseline = s.titleRowHeight + (s.priceRowHeight + priceMetrics.ascent() - priceMetrics.descent()) / 2;
    p.setFont(priceFont);
    p.drawText(QPointF(left, baseline), _header._price);
    p.setFont(detail::pixelFont(font(), s.priceUnitSize));
    p.setPen(s.secondaryText);
    p.drawText(QPointF(left + priceMetrics.horizontalAdvance(_header._price) + s.priceUnitGap, baseline),
               QStringLiteral("HKD"));

    // Key figures: two rows of two items, each a label and its value right-aligned.
    const QFont labelFont = detail::pixelFont(font(), s.figureTextSize);
    const QFont valueFont = detail::pixelFont(font(), s.figureTextSize, 500);
    const qreal columnWidth = (right - left - s.figureColumnGap) / 2;
    for (std::size_t i = 0; i < _header._figures.size(); ++i) {
      const Figure& f = _header._figures[i];
      const qreal x = left + qreal(i % 2) * (columnWidth + s.figureColumnGap);
      const qreal y = s.titleRowHeight + s.priceRowHeight + qreal(i / 2) * s.figureRowHeight;
      p.setFont(labelFont);
      p.setPen(s.secondaryText);
      const qreal labelWidth = QFontMetricsF(labelFont).horizontalAdvance(f.label);
      p.drawText(QRectF(x, y, columnWidth, s.figureRowHeight), Qt::AlignLeft | Qt::AlignVCenter, f.label);
      const qreal valueLeft = x + labelWidth + s.figureGap;
      const qreal valueWidth = std::max<qreal>(0, x + columnWidth - valueLeft);
      p.setFont(valueFont);
      p.setPen(s.text);
      p.drawText(QRectF(valueLeft, y, valueWidth, s.figureRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                 QFontMetricsF(valueFont).elidedText(f.value, Qt::ElideRight, valueWidth));
    }
  }

private:
  IpoDetailHeader& _header;
  ui::MouseRegion* _refresh = nullptr;
};

IpoDetailHeader::IpoDetailHeader(QString assetId, QString name, OnRefresh onRefresh, QWidget* parent)
    : QWidget(parent), _assetId(std::move(assetId)), _fallbackName(std::move(name)) {
  setObjectName(QStringLiteral("ipo_detail_header"));
  setAutoFillBackground(false);
  const theme::IpoDetailStyle s;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _title = new TitleBlock(*this, std::move(onRefresh));
  _steps = new StepWidget(std::nullopt, std::nullopt, this);
  column->addWidget(_title);
  column->addSpacing(static_cast<int>(s.headerGapAfterFigures));
  column->addWidget(_steps);
  column->addSpacing(static_cast<int>(s.headerGapAfterSteps));
  l10n::L10nProvider::shared().listen(this, [this] { rebuildTexts(); });
  rebuildTexts();
}

IpoDetailHeader::~IpoDetailHeader() = default;

QWidget* IpoDetailHeader::refreshButton() const { return _title->refresh(); }

void IpoDetailHeader::setDetails(const std::optional<quote::ipo::OfferingDetails>& details) {
  if (details == _details) return;
  _details = details;
  rebuildTexts();
  _steps->setData(_item, _details);
}

void IpoDetailHeader::setItem(const std::optional<quote::ipo::AvailableItem>& item) {
  if (item == _item) return;
  _item = item;
  _steps->setData(_item, _details);
}

void IpoDetailHeader::rebuildTexts() {
  const l10n::L10n t = l10n::L10n::of(this);
  _code = detail_texts::code(_assetId);
  _name = detail_texts::stockName(_details, _fallbackName);
  _price = detail_texts::offerPrice(_details);
  _flag = detail_texts::flagPath(_assetId);
  _figures = {Figure{t.ipo_detail_expected_market_value(), detail_texts::expectMarketValue(_details)},
              Figure{t.marketTab_pe_ratio(), QStringLiteral("--")},
              Figure{t.marketTab_general_capital(), detail_texts::totalShare(_details)},
              Figure{t.moduleIpo_pagesIpoDetail_industry_involved(), detail_texts::industry(_details)}};
  _title->update();
}

}  // namespace qorvi::module::ipo
