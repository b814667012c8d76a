#include "app/module/utils/news_info/report_list.h"

#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/status/nomore_tips.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::news_info {

namespace {

constexpr int kEndHeight = 15 + 20 + 15;

}  // namespace

ReportSampleRow::ReportSampleRow(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  (void)theme::AppTheme::repaintOnChange(this);
}

QString ReportSampleRow::title() {
  return QStringLiteral("(MOCK数据)美团-W (03690.HK)：核心业务保持稳定，中期加大投入和资本承重");
}

QString ReportSampleRow::time() { return QStringLiteral("2021-07-17 09:35"); }

QString ReportSampleRow::route() { return QStringLiteral("/main2/web_view"); }

QVariantMap ReportSampleRow::arguments() {
  return {{QStringLiteral("webTitle"), QStringLiteral("研报详情")},
          {QStringLiteral("webUrl"), config::Settings::generalWebUrl() + QStringLiteral("/news/5878")}};
}

void ReportSampleRow::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(15);
  p.setFont(f);
  p.setPen(c.primaryText);
  const QRect text(16, 10, width() - 32, 40);
  p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QFontMetrics(f).elidedText(title(), Qt::ElideRight, 2 * text.width()));
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(c.tertiaryText);
  p.drawText(QRect(16, height() - 24, width() - 32, 16), Qt::AlignLeft | Qt::AlignVCenter, time());
  p.fillRect(QRectF(16, height() - 0.5, width() - 16, 0.5), c.primaryDivider);
}

void ReportSampleRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (auto* app = controller::AppController::instance()) {
    async::spawn(app->push(route(), controller::RouteArguments(arguments())));
  }
}

ui::SliverList* ReportList::create(ui::CaptureController* captureController, QObject* parent) {
  return new ui::SliverList(
          kReportListChildren, [](int index) { return index == kReportListChildren - 1 ? kEndHeight : ReportSampleRow::kHeight; },
          [captureController](int index) -> QWidget* {
            QWidget* child = index == kReportListChildren - 1
                                 ? static_cast<QWidget*>(new ui::NomoreTips(QStringLiteral("我是有底线的"), QMargins(0, 15, 0, 15)))
                                 : new ReportSampleRow();
            return new ui::CaptureDetector(child, {.enabled = captureController != nullptr,
                                                   .controller = captureController,
                                                   .index = kReportListCaptureIndex + index});
          },
          parent);
}

}  // namespace qorvi::module::news_info
