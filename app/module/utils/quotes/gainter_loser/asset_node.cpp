#include "app/module/utils/quotes/gainter_loser/asset_node.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/text/font_size_fitter.h"
#include "app/widgets/wells/sink_well.h"
#include "app_theme/app_theme.h"
#include "app_theme/on_fill_style.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

constexpr std::array<double, 5> kOpacity = {1.0, 0.85, 0.75, 0.6, 0.4};
constexpr int kNamePixelSize = 14;
constexpr int kChangePixelSize = 13;
// Padding inside the tile: 2 left and right, 4 top and bottom.
constexpr double kPadH = 2;
constexpr double kPadV = 4;

}  // namespace

QString changeLine(const QString& text, int perLine) {
  if (perLine < 1 || perLine >= text.size()) return text;
  return text.left(perLine) + u'\n' + changeLine(text.mid(perLine), perLine);
}

double AssetNode::opacityOf(int rank) {
  return kOpacity[static_cast<std::size_t>(std::clamp(rank, 0, static_cast<int>(kOpacity.size()) - 1))];
}

int AssetNode::charactersPerLine(double width) { return std::max(1, static_cast<int>(std::floor((width - 4) / 12))); }

// The painted face under the press effect.
class AssetNodeFace final : public QWidget {
public:
  explicit AssetNodeFace(AssetNode& node) : _node(node) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), _node.background());
    const QRectF inner = QRectF(rect()).adjusted(kPadH, kPadV, -kPadH, -kPadV);
    if (inner.width() <= 0 || inner.height() <= 0) return;
    // At the subtree's text scale, then shrunk with the column if need be.
    const QFont nameFont = ui::TextScaler::scaledFont(font(), kNamePixelSize, this);
    QFont changeFont = ui::TextScaler::scaledFont(font(), kChangePixelSize, this);
    changeFont.setWeight(QFont::Medium);
    const QFontMetricsF nm(nameFont);
    const QFontMetricsF cm(changeFont);
    const QStringList lines = _node.nameText().split(u'\n');
    const QString change = _node.changeText();
    double width = cm.horizontalAdvance(change);
    for (const QString& line : lines) width = std::max(width, nm.horizontalAdvance(line));
    const double height = lines.size() * nm.height() + cm.height();
    // Shrunk to fit the tile, never enlarged.
    const double scale = std::min({1.0, inner.width() / std::max(1.0, width), inner.height() / std::max(1.0, height)});
    p.translate(inner.center());
    p.scale(scale, scale);
    p.setPen(theme::onFillStyle().ink);
    double y = -height / 2;
    p.setFont(nameFont);
    for (const QString& line : lines) {
      p.drawText(QRectF(-width / 2, y, width, nm.height()), Qt::AlignCenter, line);
      y += nm.height();
    }
    p.setFont(changeFont);
    p.drawText(QRectF(-width / 2, y, width, cm.height()), Qt::AlignCenter, change);
  }

private:
  AssetNode& _node;
};

AssetNode::AssetNode(std::shared_ptr<quote::QuoteModel> model, int rank, bool isGain, QWidget* parent)
    : QWidget(parent), _model(std::move(model)), _rank(rank), _isGain(isGain) {
  setObjectName(QStringLiteral("assetNode"));
  setCursor(Qt::PointingHandCursor);
  _face = new AssetNodeFace(*this);
  auto* well = new ui::SinkWell(_face, {.onTap = [this] { tapped(); }, .onDoubleTap = [this] { doubleTapped(); }});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ui::FontSizeFitter(well));
}

void AssetNode::update(std::shared_ptr<quote::QuoteModel> model, int rank, bool isGain) {
  _model = std::move(model);
  _rank = rank;
  _isGain = isGain;
  _face->update();
}

QColor AssetNode::background() const {
  QColor c = QuoteUtils::tintValueBySign(_isGain ? 1.0 : -1.0, theme::AppTheme::of(this));
  c.setAlphaF(c.alphaF() * opacityOf(_rank));
  return c;
}

QString AssetNode::nameText() const {
  const QString name = QuoteModelExt::getDisplayName(*_model, const_cast<AssetNode*>(this), false);
  return changeLine(name, charactersPerLine(width()));
}

QString AssetNode::changeText() const {
  const std::optional<double> rate = _model->snapshot ? _model->snapshot->changeRate : std::nullopt;
  return core::PercentFormatter::changeRate().format(rate.value_or(0.0));
}

void AssetNode::tapped() {
  if (auto* centre = state::maybeRead<QuoteCentreSelection>(this)) centre->updateSelectedStock(_model->symbol);
}

void AssetNode::doubleTapped() {
  const QString symbol = _model->symbol;
  if (auto* centre = state::maybeRead<QuoteCentreSelection>(this)) centre->updateSelectedStock(symbol, false);
  CurrentStockManager::UpdateOptions options;
  options.positioning = true;
  options.targetType = quote::AssetTargetType::plate;
  CurrentStockManager::instance().updateSelectedStock(symbol, options);
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
}

}  // namespace qorvi::module::quotes
