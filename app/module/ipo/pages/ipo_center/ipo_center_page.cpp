#include "app/module/ipo/pages/ipo_center/ipo_center_page.h"

#include "app/config/statistic/function_event.h"
#include "app/module/ipo/pages/ipo_center/hk_stocks.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_actions.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_tab.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

// "认购记录" at the bar's right end, 12 from the edge.
class RecordsLink final : public QWidget {
public:
  explicit RecordsLink(std::function<void()> onTap) : _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("ipoRecordsLink"));
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
    l10n::L10nProvider::shared().listen(this, [this] {
      updateGeometry();
      update();
    });
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::IpoCenterStyle s;
    const qreal w = QFontMetricsF(linkFont()).horizontalAdvance(text());
    return {int(std::ceil(w + s.recordLinkRight)), 44};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::IpoCenterStyle s = centerStyle(this);
    QPainter p(this);
    p.setFont(linkFont());
    p.setPen(s.link);
    p.drawText(QRectF(rect()).adjusted(0, 0, -s.recordLinkRight, 0), Qt::AlignRight | Qt::AlignVCenter, text());
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  [[nodiscard]] static QString text() { return l10n::L10n().marketTab_purchase_records(); }
  [[nodiscard]] QFont linkFont() const { return centerFont(font(), theme::IpoCenterStyle().recordLinkSize, QFont::Medium); }

  std::function<void()> _onTap;
};

}  // namespace

IpoCenterPage::IpoCenterPage(int tabIndex, QWidget* parent)
    : IpoCenterPage(tabIndex, std::make_unique<IPOCenterViewModel>(), parent) {}

IpoCenterPage::IpoCenterPage(int tabIndex, std::unique_ptr<IPOCenterViewModel> model, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ipoCenterPage"));
  _body = new HkStocks(tabIndex, std::move(model), nullptr);
  _records = new RecordsLink([this] { openRecords(); });
  ui::GeneralScaffold::Options options;
  options.showBack = false;
  options.actions = {_records};
  auto* scaffold = new ui::GeneralScaffold(_body, std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
}

IpoCenterPage::~IpoCenterPage() = default;

void IpoCenterPage::openRecords() {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  async::spawn(accounts.interceptForCheckAccountStatus(
      this,
      [](QWidget*) -> QCoro::Task<bool> {
        pushIpoRoute(QString::fromLatin1(kIpoRecordPath), {});
        co_return true;
      },
      {}));
  // Recorded whether or not the records open.
  (void)config::statistic::FunctionEvent::clickIpoRecord().report();
}

}  // namespace qorvi::module::ipo
