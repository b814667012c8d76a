#include "app/module/custom/base/security_card_title.h"

#include "app/module/custom/base/asset_card_view_model.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::custom {

namespace {

const theme::SecurityCardStyle& cardStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().securityCard;
}

}  // namespace

SecurityCardTitle::SecurityCardTitle(CardViewModel& viewModel, Params params, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel), _quote(std::move(params.quote)) {
  setObjectName(QStringLiteral("SecurityCardTitle"));
  _search = new search::SearchBoxOverlay(std::move(params.search), this);
  theme::AppTheme::repaintOnChange(this);
  viewModel.listen(this, [this] { update(); });
  layoutSearch();
}

void SecurityCardTitle::layoutSearch() {
  const search::SearchBoxOverlay::Params& p = _search->params();
  const int top = int((height() - p.boxHeight) / 2);
  _search->setGeometry(0, std::max(0, top), int(p.boxWidth), int(p.boxHeight));
}

void SecurityCardTitle::resizeEvent(QResizeEvent* event) {
  layoutSearch();
  QWidget::resizeEvent(event);
}

QFont SecurityCardTitle::nameFont() const {
  const theme::SecurityCardStyle& s = cardStyle(this);
  QFont f = font();
  f.setPixelSize(s.namePixelSize);
  f.setWeight(QFont::Weight(s.nameWeight));
  return f;
}

void SecurityCardTitle::followCardHeight(double cardHeight) {
  _search->setPanelHeight(search::SearchBoxOverlay::panelHeightFor(cardHeight));
}

QString SecurityCardTitle::shownName() const {
  if (!_quote) return {};
  const quote::QuoteModelPtr model = _quote();
  if (!model) return QStringLiteral("--");
  const QString name = quotes::QuoteModelExt::getDisplayName(*model, const_cast<SecurityCardTitle*>(this));
  return name.isEmpty() ? QStringLiteral("--") : name;
}

QRectF SecurityCardTitle::nameRect() const {
  const qreal left = _search->params().boxWidth + cardStyle(this).nameGap;
  return {left, 0, std::max<qreal>(0, width() - left), qreal(height())};
}

void SecurityCardTitle::paintEvent(QPaintEvent*) {
  if (!_quote) return;
  const QRectF box = nameRect();
  if (box.width() <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont f = nameFont();
  painter.setFont(f);
  painter.setPen(cardStyle(this).nameFg);
  const QString text = QFontMetricsF(f).elidedText(shownName(), Qt::ElideRight, box.width());
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

SecurityCardTitle* assetCardTitle(AssetCardViewModel& viewModel, search::SearchBoxOverlay::ChooseAction onChoose,
                                  QWidget* parent) {
  SecurityCardTitle::Params params;
  params.search.panelHeight = search::SearchBoxOverlay::panelHeightFor(viewModel.config().height);
  params.search.controller = &viewModel.searchController();
  params.search.onChoose = std::move(onChoose);
  QPointer<AssetCardViewModel> vm(&viewModel);
  params.quote = [vm]() { return vm ? vm->quoteModel() : quote::QuoteModelPtr(); };
  return new SecurityCardTitle(viewModel, std::move(params), parent);
}

}  // namespace qorvi::module::custom
