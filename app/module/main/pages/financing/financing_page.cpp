#include "app/module/main/pages/financing/financing_page.h"

#include "app/core/enums/component_enums.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/module/utils/webview/web_view_message_sender.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "app_theme/financing_page_style.h"
#include "state/watch.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

using Style = theme::FinancingPageStyle;

namespace {

QFont pixelFont(int size, int weight) {
  QFont font;
  font.setPixelSize(size);
  font.setWeight(QFont::Weight(weight));
  return font;
}

}  // namespace

FinancingHeader::FinancingHeader(FinancingViewModel& model, QWidget* parent)
    : QWidget(parent),
      _refresh(new ui::RefreshLoadingButton(
          [&model]() -> QCoro::Task<void> {
            model.refreshHome();
            co_return;
          },
          this)),
      _fold(new ui::FoldIcon(core::FoldDirection::right, [&model] { model.onTapShowDetail(); },
                             model.store().showDetail.value(), this)) {
  setFixedHeight(Style::kHeaderHeight);
  theme::AppTheme::repaintOnChange(this);
}

void FinancingHeader::setExpanded(bool expanded) { _fold->setExpanded(expanded); }

void FinancingHeader::resizeEvent(QResizeEvent*) {
  const QSize fold = _fold->sizeHint();
  const int foldX = width() - Style::kHeaderInset - fold.width();
  _fold->setGeometry(foldX, (height() - fold.height()) / 2, fold.width(), fold.height());
  const int refresh = Style::kRefreshIcon;
  _refresh->setGeometry(foldX - Style::kTitleTipGap - refresh, (height() - refresh) / 2, refresh, refresh);
}

void FinancingHeader::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const l10n::L10n texts = l10n::L10n::of(this);
  QPainter p(this);
  p.fillRect(rect(), theme.color().tintBackground);
  const QFont title = pixelFont(Style::kTitleSize, 500);
  p.setFont(title);
  p.setPen(theme.color().primaryText);
  const int titleWidth = QFontMetrics(title).horizontalAdvance(texts.fund_home_overview());
  p.drawText(QRect(Style::kHeaderInset, 0, titleWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
             texts.fund_home_overview());
  p.setFont(pixelFont(Style::kTipSize, 400));
  p.setPen(theme.color().tertiaryText);
  const int tipX = Style::kHeaderInset + titleWidth + Style::kTitleTipGap;
  p.drawText(QRect(tipX, 0, std::max(0, _refresh->x() - tipX - Style::kTitleTipGap), height()),
             Qt::AlignVCenter | Qt::AlignLeft, texts.fund_home_tips());
}

FinancingDetailPane::FinancingDetailPane(QWidget* parent) : QWidget(parent) {
  CurrentStockManager& current = CurrentStockManager::instance();
  current.listen(this, [this] { follow(financingDetailKey()); });
  follow(financingDetailKey());
}

webview::DesktopWebView* FinancingDetailPane::detail() const { return _detail.data(); }

QString FinancingDetailPane::pageKey() const { return _detail ? _detail->objectName() : QString(); }

void FinancingDetailPane::follow(const QString& keyText) {
  if (keyText == _keyText && !_keyText.isEmpty()) return;
  _keyText = keyText;
  const QString symbol = keyText.section(u'|', 0, 0);
  const QString fundPart = keyText.section(u'|', 1, 1);
  const std::optional<QString> assetId = resolveFinancingDetailAssetId(fundPart, symbol);
  const QString key = assetId ? QStringLiteral("fund-detail-") + *assetId : QString();
  // The same fund keeps its page; another one replaces it.
  if (key == pageKey()) return;
  if (_detail) _detail->deleteLater();
  _detail = nullptr;
  if (!assetId) return;
  const QString url = FundUtils::getDetailUrl(*assetId);
  // A fund id that makes no address shows no page.
  if (url.isEmpty()) return;
  _detail = new webview::DesktopWebView(url, {}, {}, this);
  _detail->setObjectName(key);
  _detail->setGeometry(rect());
  _detail->show();
}

void FinancingDetailPane::resizeEvent(QResizeEvent*) {
  if (_detail) _detail->setGeometry(rect());
}

void FinancingDetailPane::paintEvent(QPaintEvent*) {}

namespace {

// The right pane's frame: the page background and a divider on its left edge.
class DetailFrame final : public QWidget {
public:
  explicit DetailFrame(QWidget* parent) : QWidget(parent) { theme::AppTheme::repaintOnChange(this); }
  void setContent(QWidget* content) {
    _content = content;
    if (_content) {
      _content->setParent(this);
      _content->setGeometry(rect().adjusted(1, 0, 0, 0));
      _content->show();
    }
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    if (_content) _content->setGeometry(rect().adjusted(1, 0, 0, 0));
  }
  void paintEvent(QPaintEvent*) override {
    const theme::AppTheme& theme = theme::AppTheme::of(this);
    QPainter p(this);
    p.fillRect(rect(), theme.color().background);
    p.fillRect(QRect(0, 0, 1, height()), theme.color().primaryDivider);
  }

private:
  QPointer<QWidget> _content;
};

}  // namespace

FinancingPage::FinancingPage(FinancingViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  auto* center = new QWidget();
  auto* column = new QVBoxLayout(center);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _header = new FinancingHeader(model, center);
  column->addWidget(_header);
  _home = new webview::DesktopWebView(FundUtils::getHomeUrl(), {}, model.messageSender(), center);
  column->addWidget(_home, 1);
  _right = new DetailFrame(nullptr);
  _layout = new ui::LeftCenterRightKeepLayout(
      nullptr, {center}, {_right},
      {.leftWidth = 0, .rightWidth = Style::kDetailWidth, .showLeft = false, .showRight = model.store().showDetail.value()},
      this);
  rebuild(model);
}

void FinancingPage::rebuild(FinancingViewModel& model) {
  const bool show = model.store().showDetail.value();
  _header->setExpanded(show);
  _layout->setShowRight(show);
  // Folding drops the detail page; unfolding loads it again.
  if (show && !_pane) {
    _pane = new FinancingDetailPane();
    static_cast<DetailFrame*>(_right)->setContent(_pane);
  } else if (!show && _pane) {
    delete _pane;
  }
}

void FinancingPage::resizeEvent(QResizeEvent*) { _layout->setGeometry(rect()); }

QWidget* FinancingContainer::build(QWidget* parent) {
  return new view_model::ViewModelBuilder<FinancingViewModel>(
      {.create = [] { return std::make_shared<FinancingViewModel>(); },
       .builder = view_model::pageBuilder<FinancingPage>()},
      parent);
}

}  // namespace qorvi::module::main
