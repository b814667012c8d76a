#include "app/module/custom/card/asset_detail/custom_asset_detail_card.h"

#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/scroll_to_top.h"
#include "app/module/custom/card/asset_detail/my_fund.h"
#include "app/module/custom/card/asset_detail/total_asset.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/module/custom/card/asset_detail/asset_card_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qorvi::module::custom {

AssetCardTitle::AssetCardTitle(CustomAssetDetailCardViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("AssetCardTitle"));
  theme::AppTheme::repaintOnChange(this);
  viewModel.listen(this, [this] { update(); });
}

QString AssetCardTitle::accountText() const { return _viewModel ? _viewModel->accountNo() : QString(); }

QString AssetCardTitle::badgeText() const { return _viewModel ? _viewModel->accountTypeString(this) : QString(); }

QRectF AssetCardTitle::badgeRect() const {
  if (accountText().isEmpty()) return {};
  const theme::AssetCardStyle& s = assetCardStyle(this);
  const l10n::L10n t = l10n::L10n::of(this);
  const qreal label = QFontMetricsF(assetCardFont(this, s.titlePixelSize, QFont::Medium))
                          .horizontalAdvance(t.custom_toolbox_asset_details_my_account());
  const qreal number = QFontMetricsF(assetCardFont(this, s.accountPixelSize)).horizontalAdvance(accountText());
  const qreal x = s.titleLeading + label + s.titleGap + number + s.titleGap;
  return {x, (height() - s.badgeHeight) / 2, s.badgeWidth, s.badgeHeight};
}

void AssetCardTitle::paintEvent(QPaintEvent*) {
  const theme::AssetCardStyle& s = assetCardStyle(this);
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QString label = t.custom_toolbox_asset_details_my_account();
  QFont title = assetCardFont(this, s.titlePixelSize, QFont::Medium);
  p.setFont(title);
  p.setPen(s.titleFg);
  QRectF box(s.titleLeading, 0, width() - s.titleLeading, height());
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
  box.setLeft(box.left() + QFontMetricsF(title).horizontalAdvance(label) + s.titleGap);
  p.setFont(assetCardFont(this, s.accountPixelSize));
  p.setPen(s.accountFg);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, accountText());
  const QRectF badge = badgeRect();
  if (badge.isEmpty()) return;
  p.setPen(QPen(s.badgeBorder, s.badgeBorderWidth));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), s.badgeRadius, s.badgeRadius);
  QFont small = font();
  small.setPointSizeF(s.badgePointSize);
  p.setFont(small);
  p.setPen(s.badgeFg);
  p.drawText(badge, Qt::AlignCenter, badgeText());
}

AssetDetailBody::AssetDetailBody(CustomAssetDetailCardViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("AssetDetailBody"));
  theme::AppTheme::repaintOnChange(this);
  _scroll = new QScrollArea;
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The blocks have fixed heights: the content takes the view's width and
  // the height of its blocks.
  _scroll->setWidgetResizable(true);
  _scroll->viewport()->setAutoFillBackground(false);
  _content = new QWidget;
  _content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QPointer<CustomAssetDetailCardViewModel> vm = _viewModel;
  _total = new TotalAsset({.onPrivateMode = [vm](bool on) { if (vm) vm->setPrivateMode(on); },
                           .onCurrency = [vm](core::CurrencyType c) { if (vm) vm->setCurrencyType(c); }});
  _fund = new MyFund;
  column->addWidget(_total);
  column->addWidget(_fund);
  column->addStretch(1);
  _scroll->setWidget(_content);
  _content->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::MouseDetectorScrollBar(_scroll, this));
  viewModel.listen(this, [this] { sync(); });
  sync();
}

void AssetDetailBody::sync() {
  if (!_viewModel) return;
  const CustomAssetDetailCardViewModel& vm = *_viewModel;
  const bool loggedIn = vm.isLoggedIn();
  // Read in place: the entry also holds the order lists, which this body
  // does not show and need not copy at every change.
  static const providers::TradeInfo kEmpty = providers::TradeInfo::newEmpty();
  const providers::TradeInfo& info =
      loggedIn ? providers::TradeManager::shared().getTradeInfoByAccountNo(vm.accountNo(), vm.currencyType()) : kEmpty;
  _total->setState({.loggedIn = loggedIn,
                    .margin = vm.isMarginAccount(),
                    .privateMode = vm.isPrivateMode(),
                    .currency = vm.currencyType(),
                    .mainAssets = info.mainAssets,
                    .liveSecMktValue = vm.liveSecMktValue()});
  _fund->setFunds(loggedIn, vm.isPrivateMode(), info.subAssetsList);
}

QCoro::Task<void> AssetDetailBody::scrollToTop() { return scrollAreaToTop(_scroll, _animation); }

void AssetDetailBody::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), assetCardStyle(this).background);
}

CustomAssetDetailCard::CustomAssetDetailCard(const ccview::CCCardConfig& config,
                                             std::shared_ptr<CustomAssetDetailCardViewModel> viewModel)
    : BaseCard(config, std::move(viewModel)) {}

QWidget* CustomAssetDetailCard::buildTitleBar(QWidget* parent) {
  CustomAssetDetailCardViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.refresh = [this]() { return refresh(); };
  options.titleBuilder = [this, vm](QWidget* bar) {
    _title = new AssetCardTitle(*vm, bar);
    return _title.data();
  };
  return new CCCardTitleBar(viewModel(), std::move(options), parent);
}

QWidget* CustomAssetDetailCard::buildContent(QWidget* parent) {
  _body = new AssetDetailBody(viewModel(), parent);
  return _body;
}

QCoro::Task<void> CustomAssetDetailCard::refresh() {
  return refreshFromTop(QPointer<AssetDetailBody>(_body), QPointer<CustomAssetDetailCardViewModel>(&viewModel()));
}

ccview::CCCardInfo::CardBuilder customAssetDetailCardBuilder() {
  return [](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<CustomAssetDetailCardViewModel>(config);
    return std::make_shared<CustomAssetDetailCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
