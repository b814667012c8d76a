// A scripted sub-window holding one K-line chart of 00700.hk that follows the
// stored chart settings: App's entry point with a "kline_chart_probe" window
// kind whose group of the same name tells what the chart shows and what the
// window's own indicator worker did.
#include "support/probe_app.h"

#include "app/config/settings.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/indicator/indicator_computer.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

using namespace qorvi;
using namespace qorvi::window;

QPointer<kline::KlineChart>& chart() {
  static QPointer<kline::KlineChart> c;
  return c;
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    const kline::KlineChart* c = chart();
    if (!c) co_return Json{{"prepared", false}};
    const kline::KlineList bars = c->klineData();
    const int last = kline::lastRealIndex(bars);
    Json out{{"prepared", c->isPrepared()},
             {"subscribed", c->isSubscribed()},
             {"type", kline::klineTypeName(c->klineReq().type).toStdString()},
             {"bars", last + 1},
             {"appliedPushes", c->appliedPushes()},
             {"workerStarts", kline::indicator::IndicatorComputer::instance().workerStarts()}};
    if (last >= 0) {
      const kline::KlineVO& bar = *bars[std::size_t(last)];
      out["lastClose"] = bar.close;
      out["lastHasMacd"] = bar.macd.has_value();
    }
    co_return out;
  });
  return group;
}

class KlineChartProbeInfo final : public WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("kline_chart_probe"); }
  // As a chart window: its quotes and market-data requests through the main
  // window's relay.
  [[nodiscard]] MethodGroupTable methodGroups() override {
    return {{QStringLiteral("kline_chart_probe"), probeGroup()},
            {ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
            {quote::QuoteMWHelper::kGroup, quote::QuoteMWHelper::shared()}};
  }
  [[nodiscard]] QCoro::Task<void> initBeforeRunApp() override {
    QCoro::Task<void> starting = quote::QuoteService::initialize(quote::EnvConvert::fromAppEnv(config::Settings::env()));
    co_await std::move(starting);
  }
  QWidget* windowEntry(QWidget* parent) override {
    auto* page = new QWidget(parent);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    kline::KlineChart::Params p;
    p.symbol = QStringLiteral("00700.hk");
    p.targetType = core::AssetTargetType::stock;
    p.market = core::MarketType::hk;
    auto* c = new kline::KlineChart(std::move(p), page);
    box->addWidget(c);
    chart() = c;
    return page;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("kline_chart_probe"),
                                             [](const Json&) { return std::make_shared<KlineChartProbeInfo>(); });
  });
}
