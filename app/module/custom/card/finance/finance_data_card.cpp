#include "app/module/custom/card/finance/finance_data_card.h"

#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/scroll_to_top.h"
#include "app/module/custom/base/security_card_title.h"
#include "app/module/custom/base/security_change.h"
#include "app/module/utils/finance/finance.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "ccview/cc_link_manager.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qorvi::module::custom {

FinanceDataBody::FinanceDataBody(FinanceDataCardViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("FinanceDataBody"));
  theme::AppTheme::repaintOnChange(this);
  _scroll = new QScrollArea;
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Sized by fitContent: a resizable widget would be squeezed to the view's height.
  _scroll->setWidgetResizable(false);
  _scroll->viewport()->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::MouseDetectorScrollBar(_scroll, this));
  viewModel.listen(this, [this] { build(); });
  build();
}

finance::Finance* FinanceDataBody::financeView() const { return _finance; }

void FinanceDataBody::build() {
  if (!_viewModel) return;
  const QString key = keyOf(_viewModel->assetId());
  if (_finance && _finance->objectName() == key) return;
  if (_finance) {
    // Another security: the tab follows it in place.
    _finance->setSymbol(_viewModel->assetId());
    _finance->setObjectName(key);
    fitContent();
    return;
  }
  auto* next = new finance::Finance(_viewModel->assetId());
  next->setObjectName(key);
  // The old tab goes with the area's previous widget.
  _scroll->setWidget(next);
  // The area makes its widget fill with the style's window colour: the tab
  // lies on the card's background instead.
  next->setAutoFillBackground(false);
  _finance = next;
  next->installEventFilter(this);
  fitContent();
}

void FinanceDataBody::fitContent() {
  if (!_finance) return;
  const int width = _scroll->maximumViewportSize().width();
  const int height = std::max(_scroll->maximumViewportSize().height(), _finance->heightForWidth(width));
  const int hinted = std::max(height, _finance->sizeHint().height());
  if (_finance->size() != QSize(width, hinted)) _finance->resize(width, hinted);
}

void FinanceDataBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitContent();
}

bool FinanceDataBody::eventFilter(QObject* watched, QEvent* event) {
  // The tab's content grows as its answers arrive.
  if (watched == _finance && event->type() == QEvent::LayoutRequest) fitContent();
  return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> FinanceDataBody::scrollToTop() { return scrollAreaToTop(_scroll, _animation); }

void FinanceDataBody::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), theme::AppTheme::of(this).styles().securityCard.background);
}

FinanceDataCard::FinanceDataCard(const ccview::CCCardConfig& config,
                                 std::shared_ptr<FinanceDataCardViewModel> viewModel)
    : SecurityCard(config, std::move(viewModel)) {}

FinanceDataBody* FinanceDataCard::body() const { return _body; }

QWidget* FinanceDataCard::buildTitleBar(QWidget* parent) {
  FinanceDataCardViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.refresh = [this]() { return refresh(); };
  options.titleBuilder = [this, vm](QWidget* bar) {
    _title = assetCardTitle(
        *vm, [this](const QString&, const QString& assetId, core::AssetTargetType) { onChoose(assetId); }, bar);
    return _title.data();
  };
  return new CCCardTitleBar(viewModel(), std::move(options), parent);
}

QWidget* FinanceDataCard::buildContent(QWidget* parent) {
  _body = new FinanceDataBody(viewModel(), parent);
  return _body;
}

QCoro::Task<void> FinanceDataCard::refresh() {
  return refreshFromTop(QPointer<FinanceDataBody>(_body), QPointer<FinanceDataCardViewModel>(&viewModel()));
}

void FinanceDataCard::scrollToTop() {
  if (_body) async::spawn(_body->scrollToTop());
}

void FinanceDataCard::onChoose(const QString& assetId) {
  batchSecurityChange();
  scrollToTop();
  viewModel().changeAsset(assetId);
  publishEvent();
}

void FinanceDataCard::onEvent(const ccview::CCLinkEvent& event) {
  const auto* link = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event);
  if (!link) return;
  batchSecurityChange();
  viewModel().changeAsset(link->symbol);
  viewModel().searchController().changeSearchText(link->symbol);
  scrollToTop();
}

ccview::CCCardInfo::CardBuilder financeDataCardBuilder() {
  return [](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<FinanceDataCardViewModel>(config);
    return std::make_shared<FinanceDataCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
