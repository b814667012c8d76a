// A scripted sub-window for the grey-market notice across windows: a
// "grey_notice_probe" window whose group "greyNoticeProbe" asks for the notice
// in this window ("ask"), reports what came of each request ("state"), works
// the notice it shows ("tick", "submit", "escape") and passes the "TradeGrey"
// senders through ("tipConfig").
#include "support/probe_app.h"
#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/widgets/dialog/show_dialog.h"
#include "async/spawn.h"

#include <QApplication>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using module::trade::TradeGreyMarketDialog;

Json& results() {
  static Json list = Json::array();
  return list;
}

QCoro::Task<void> askOnce(std::size_t slot) {
  QCoro::Task<bool> asked = TradeGreyMarketDialog::toastGreyMarketTips(nullptr);
  results()[slot] = co_await std::move(asked);
}

TradeGreyMarketDialog* shownNotice() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (auto* notice : top->findChildren<TradeGreyMarketDialog*>()) {
      if (ui::DialogContext::of(notice).isActive()) return notice;
    }
  }
  return nullptr;
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("ask"), [](qint64, Json) -> QCoro::Task<Json> {
    const std::size_t slot = results().size();
    results().push_back(nullptr);
    async::spawn(askOnce(slot));
    co_return Json(static_cast<int>(slot));
  });
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    co_return Json{{"results", results()}, {"shown", shownNotice() != nullptr}};
  });
  group->add(QStringLiteral("tick"), [](qint64, Json) -> QCoro::Task<Json> {
    if (auto* notice = shownNotice()) notice->toggle();
    co_return Json(nullptr);
  });
  group->add(QStringLiteral("submit"), [](qint64, Json) -> QCoro::Task<Json> {
    if (auto* notice = shownNotice()) notice->submit();
    co_return Json(nullptr);
  });
  group->add(QStringLiteral("escape"), [](qint64, Json) -> QCoro::Task<Json> {
    if (auto* notice = shownNotice()) ui::DialogContext::of(notice).pop();
    co_return Json(nullptr);
  });
  group->add(QStringLiteral("tipConfig"), [](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<Json> asked = module::function::TradeGreyWindowMethods::getTipConfig();
    co_return co_await std::move(asked);
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("grey_notice_probe"), [](const Json& args) {
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("grey"), [] {
        return MethodGroupTable{{QStringLiteral("greyNoticeProbe"), probeGroup()}};
      });
    });
  });
}
