#include "app/module/mine/pages/developer/developer_page.h"

#include "app/config/deployment_settings.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/finance/charts/bar_line_chart.h"
#include "app/module/utils/finance/charts/chart_value_label.h"
#include "app/module/utils/user_account/info_tile.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/logout_user_style.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::mine {

namespace {

theme::DeveloperPageStyle developerStyleOf(const QWidget* w) {
  return theme::logoutUserStyles(theme::AppTheme::of(w)).developer;
}

// A plain page: the bar without shadow over the body.
QWidget* plainPage(const QString& title, QWidget* body, QWidget* parent) {
  ui::GeneralScaffold::Options o;
  o.title = title;
  o.showDivider = false;
  auto* page = new ui::GeneralScaffold(body, std::move(o), parent);
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  return page;
}

QString plainNumber(double value) { return QString::number(value, 'f', 2); }

std::vector<finance::DataItem> sampleYears() {
  const struct {
    const char* year;
    double first;
    double second;
  } rows[] = {{"2016", 40, 80}, {"2017", 50, 90}, {"2018", 30, 40}, {"2019", 70, 90}, {"2020", 19, 48}};
  std::vector<finance::DataItem> out;
  for (const auto& r : rows) out.emplace_back(QString::fromLatin1(r.year), std::vector<std::optional<double>>{r.first, r.second});
  return out;
}

QCoro::Task<void> pushPdf(QVariantMap arguments) {
  try {
    controller::AppController* app = controller::AppController::instance();
    if (app == nullptr) co_return;
    QCoro::Task<QVariant> pushed = app->push(DeveloperPage::kPdfViewerPath, std::move(arguments));
    (void)co_await std::move(pushed);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("developer: the PDF viewer did not open: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

DeveloperPage::DeveloperPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("developerPage"));
  const theme::DeveloperPageStyle st = developerStyleOf(this);
  auto* scroll = new QScrollArea();
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* list = new QWidget(scroll);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, st.listTop, 0, 0);
  column->setSpacing(0);
  _chart = new InfoTile({.title = QStringLiteral("BarLineChartDemo"), .onTap = [this] { openChartDemo(); }}, list);
  _pdf = new InfoTile({.title = QStringLiteral("PDF Online"), .value = QStringLiteral("test PDF"), .onTap = [this] {
                         openPdf();
                       }},
                      list);
  column->addWidget(_chart);
  column->addWidget(_pdf);
  column->addStretch(1);
  scroll->setWidget(list);
  // The page's background shows through, not the toolkit's grey.
  list->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  plainPage(QStringLiteral("开发者选项"), scroll, this);
}

QVariantMap DeveloperPage::pdfArguments() {
  using Value = config::DeploymentSettings::Value;
  return {{QStringLiteral("url"), config::DeploymentSettings::shared().value(Value::developerTestPdfUrl)},
          {QStringLiteral("title"), QStringLiteral("测试PDF")}};
}

void DeveloperPage::openChartDemo() {
  navigator::Navigator* nav = navigator::Navigator::of(this);
  if (nav == nullptr) return;
  async::spawn(nav->push(navigator::Route::page(
      navigator::RouteSettings{.name = QStringLiteral("BarLineChartDemo")},
      [](QWidget* parent, const navigator::RouteSettings&) { return new BarLineChartDemo(parent); })));
}

void DeveloperPage::openPdf() { async::spawn(pushPdf(pdfArguments())); }

BarLineChartDemo::BarLineChartDemo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("barLineChartDemo"));
  const theme::DeveloperPageStyle st = developerStyleOf(this);
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(st.chartInset, st.chartTop, st.chartInset, 0);
  column->setSpacing(0);
  finance::BarLineChart::Config config;
  config.data = sampleYears();
  config.height = st.chartHeight;
  config.leftAxisWidth = st.leftAxisWidth;
  config.rightAxisWidth = st.rightAxisWidth;
  config.leftFormatter = [](double v, int) { return plainNumber(v); };
  config.rightFormatter = [](double v, int) { return finance::chartPercentLabel(v); };
  // An amount series as bars, and the growth rate as a pressable line on the
  // right axis in the rise and fall colours.
  config.series = {finance::SerieConfig{.color = st.firstSeries, .name = QStringLiteral("xxx")},
                   finance::SerieConfig{.color = st.secondSeries,
                                        .name = QStringLiteral("同比增长率"),
                                        .isLine = true,
                                        .showDots = true,
                                        .rightAxis = true,
                                        .riseFallColor = true}};
  _chart = new finance::BarLineChart(std::move(config), body);
  column->addWidget(_chart);
  column->addStretch(1);
  plainPage(QStringLiteral("BarLineChartDemo"), body, this);
}

}  // namespace qorvi::module::mine
