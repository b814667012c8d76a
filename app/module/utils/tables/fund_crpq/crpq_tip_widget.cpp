#include "app/module/utils/tables/fund_crpq/crpq_tip_widget.h"

#include "app/config/statistic/trade_event.h"
#include "app/module/utils/tables/fund_crpq/crpq_tip_view_model.h"
#include "app/module/utils/user_account/crpq.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::tables {

// The painted line; the tip lays out its runs.
class CRPQTipWidget::Bar final : public QWidget {
public:
  explicit Bar(CRPQTipWidget* tip) : QWidget(tip), _tip(tip) { setMouseTracking(true); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CrpqTipStyle& st = theme::AppTheme::of(this).styles().crpqTip;
    QPainter p(this);
    p.fillRect(rect(), st.background);
    p.fillRect(QRectF(0, height() - st.borderWidth, width(), st.borderWidth), st.border);
    QFont font = p.font();
    font.setPixelSize(st.textPixelSize);
    p.setFont(font);
    for (const Run& run : _tip->runs()) {
      p.setPen(run.color);
      p.drawText(run.rect, Qt::AlignLeft | Qt::AlignVCenter, run.text);
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(_tip->linkRect().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && _tip->linkRect().contains(event->position())) _tip->openQuestionnaire();
  }

private:
  CRPQTipWidget* _tip;
};

CRPQTipWidget::CRPQTipWidget(QWidget* parent) : QWidget(parent) {
  _viewModel = new CRPQTipViewModel(this);
  _bar = new Bar(this);
  _refresh = new ui::RefreshContainer(
      _bar,
      [vm = _viewModel]() -> QCoro::Task<void> {
        if (!vm) co_return;
        QCoro::Task<void> asked = vm->refresh();
        co_await std::move(asked);
      },
      kRefreshGroup, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_refresh);
  setFixedHeight(int(theme::AppTheme::of(this).styles().crpqTip.height));
  connect(_viewModel, &CRPQTipViewModel::changed, _bar, [this] { _bar->update(); });
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, _bar, [this] { _bar->update(); });
  theme::AppTheme::repaintOnChange(_bar);
}

CRPQTipWidget::~CRPQTipWidget() = default;

CRPQTipWidget* CRPQTipWidget::syncForAccount(QWidget* card, CRPQTipWidget* current) {
  const bool signedIn = providers::AccountManager::shared().isAccountLogin();
  if (signedIn && !current) {
    current = new CRPQTipWidget(card);
    current->show();
  } else if (!signedIn && current) {
    current->deleteLater();
    current = nullptr;
  }
  return current;
}

CRPQTipViewModel* CRPQTipWidget::viewModel() const { return _viewModel; }

QSize CRPQTipWidget::sizeHint() const {
  return QSize(QWidget::sizeHint().width(), int(theme::AppTheme::of(this).styles().crpqTip.height));
}

std::vector<CRPQTipWidget::Run> CRPQTipWidget::runs() const {
  std::vector<Run> out;
  if (!_viewModel) return out;
  const theme::CrpqTipStyle& st = theme::AppTheme::of(this).styles().crpqTip;
  const l10n::L10n t = l10n::L10n::of(this);
  switch (_viewModel->getTip()) {
    case RiskResult::normal:
      out.push_back({t.risk_evaled() + _viewModel->getInvestStrategey(this), st.textFg});
      out.push_back({QStringLiteral("("), st.textFg, true});
      out.push_back({_viewModel->getRawInvestStrategey(), st.linkFg, true});
      out.push_back({QStringLiteral(")"), st.textFg, true});
      out.push_back({t.risk_evaled_again(), st.linkFg, true});
      break;
    case RiskResult::noTest:
      out.push_back({t.risk_not_eval(), st.textFg});
      out.push_back({t.risk_go_eval(), st.linkFg, true});
      break;
    case RiskResult::expired:
      out.push_back({t.risk_expired(), st.textFg});
      out.push_back({t.risk_go_eval(), st.linkFg, true});
      break;
  }
  QFont font = this->font();
  font.setPixelSize(st.textPixelSize);
  const QFontMetricsF metrics(font);
  qreal x = st.leading;
  const qreal h = _bar ? _bar->height() : st.height;
  for (Run& run : out) {
    const qreal w = metrics.horizontalAdvance(run.text);
    run.rect = QRectF(x, 0, w, h - st.borderWidth);
    x += w;
  }
  return out;
}

QString CRPQTipWidget::text() const {
  QString out;
  for (const Run& run : runs()) out += run.text;
  return out;
}

QRectF CRPQTipWidget::linkRect() const {
  QRectF out;
  for (const Run& run : runs()) {
    if (run.link) out = out.isNull() ? run.rect : out.united(run.rect);
  }
  return out;
}

void CRPQTipWidget::openQuestionnaire() {
  if (!_viewModel) return;
  const bool valid = _viewModel->getTip() == RiskResult::normal;
  async::spawn(CrpqWindow::show(this));
  if (valid) (void)config::statistic::TradeEvent::showCrpqWindow().report();
}

}  // namespace qorvi::module::tables
