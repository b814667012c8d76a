// A scripted sub-window for the start-up tests: App's entry point with a
// "startup_probe" window kind whose page listens for hot keys and whose group
// "startup_probe" tells what the window's start-up built and the security
// names its root offers, and records search keywords as a sub-window does.
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/search/search_history_shared.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"
#include "state/change_notifier.h"
#include "state/provider_scope.h"

#include <QCoro/QCoroSignal>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

namespace {

using namespace qorvi;
using namespace qorvi::window;

struct ProbeState {
  QPointer<QLineEdit> field;
  Json pressed = Json::array();
  state::ChangeNotifier pulse;
};

ProbeState& probe() {
  static ProbeState* state = new ProbeState();  // lives as long as the engine
  return *state;
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  // The page's top-level window, focused, once the page is built.
  group->add(QStringLiteral("focus"), [](qint64, Json) -> QCoro::Task<Json> {
    while (!probe().field) {
      co_await qCoro(&probe().pulse, &state::ChangeNotifier::changed);
    }
    QWidget* top = probe().field->window();
    top->activateWindow();
    probe().field->setFocus();
    co_return Json{{"winId", static_cast<qint64>(top->winId())}, {"visible", top->isVisible()}};
  });
  group->add(QStringLiteral("hotKey"), [](qint64, Json data) -> QCoro::Task<Json> {
    const std::optional<hot_keys::HotKey> hotKey = hot_keys::HotKeysManager::instance().getHotKey(json::qstr(data));
    co_return hotKey ? hotKey->toJson() : Json();
  });
  group->add(QStringLiteral("pressed"), [](qint64, Json) -> QCoro::Task<Json> {
    Json pressed = probe().pressed;
    co_return pressed;
  });
  // What the window's root offers the page.
  group->add(QStringLiteral("providers"), [](qint64, Json) -> QCoro::Task<Json> {
    while (!probe().field) {
      co_await qCoro(&probe().pulse, &state::ChangeNotifier::changed);
    }
    auto* names = state::maybeRead<l10n::AssetNameProvider>(probe().field);
    co_return Json{{"assetNames", names != nullptr},
                   {"assetNamesShared", ChangeNotifierWMethod::handler(l10n::AssetNameProvider::kHandle) != nullptr}};
  });
  // The window's security names: {"codes": [...], "locales": [...]} gives
  // {"code|locale": name or null}.
  group->add(QStringLiteral("assetNames"), [](qint64, Json data) -> QCoro::Task<Json> {
    while (!probe().field) {
      co_await qCoro(&probe().pulse, &state::ChangeNotifier::changed);
    }
    auto* names = state::maybeRead<l10n::AssetNameProvider>(probe().field);
    Json answer = Json::object();
    if (names == nullptr) co_return answer;
    for (const Json& code : data.value("codes", Json::array())) {
      for (const Json& locale : data.value("locales", Json::array())) {
        const std::optional<QString> name = names->displayName(json::qstr(code), json::qstr(locale));
        answer[code.get<std::string>() + "|" + locale.get<std::string>()] = name ? json::str(*name) : Json();
      }
    }
    co_return answer;
  });
  // Records a keyword in the search history from this window, through the
  // main window: {"keyword", "isWarrant"} gives the history's stored texts.
  group->add(QStringLiteral("searchRecord"), [](qint64, Json data) -> QCoro::Task<Json> {
    QCoro::Task<module::search::SearchHistory> recording = module::search::SearchHistoryShared::record(
        data.value("isWarrant", false), json::qstr(data.value("keyword", Json(""))));
    const module::search::SearchHistory history = co_await std::move(recording);
    Json stored = Json::array();
    for (const QString& text : history.toStored()) stored.push_back(json::str(text));
    co_return stored;
  });
  return group;
}

class StartupProbeInfo final : public WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("startup_probe"); }
  // Shared states reach the window through the change-notifier group, as in
  // every real window.
  [[nodiscard]] MethodGroupTable methodGroups() override {
    return {{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
            {QStringLiteral("startup_probe"), probeGroup()}};
  }
  QWidget* windowEntry(QWidget* parent) override {
    auto* field = new QLineEdit();
    const QStringList ids{QStringLiteral("toNextTab"), QStringLiteral("toPreTab"), QStringLiteral("refreshMarket"),
                          QStringLiteral("fullScreenStock")};
    auto* page = new hot_keys::HotKeyWidget(
        ids,
        [](const hot_keys::HotKey& hotKey) {
          probe().pressed.push_back(json::str(hotKey.id()));
          probe().pulse.notifyListeners();
        },
        field, parent);
    probe().field = field;
    probe().pulse.notifyListeners();
    return page;
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("startup_probe"),
                                             [](const Json&) { return std::make_shared<StartupProbeInfo>(); });
  });
}
