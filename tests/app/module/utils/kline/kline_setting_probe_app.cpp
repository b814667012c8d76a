// A scripted sub-window for the chart settings across windows: App's entry
// point with a "kline_setting_probe" window kind whose group of the same name
// writes the window's stored chart settings as a tap of its panel would, and
// tells what the window's handle holds.
#include "support/probe_app.h"

#include "app/core/profile/kline_setting_preference.h"
#include "app/core/window/window_manager.h"

#include <QLabel>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  // {"kLineType": name}: the current record with that period, written.
  group->add(QStringLiteral("write"), [](qint64, Json data) -> QCoro::Task<Json> {
    KLineSettingPreference* handle = KLineSettingPreference::shared();
    if (handle == nullptr) co_return Json{{"written", false}};
    const auto type = utils::enumByName<profile::KLineType>(json::qstr(data.value("kLineType", Json())));
    if (!type) co_return Json{{"written", false}};
    const bool written = handle->setValue(handle->value().copyWith({.kLineType = *type}));
    co_return Json{{"written", written}};
  });
  group->add(QStringLiteral("value"), [](qint64, Json) -> QCoro::Task<Json> {
    co_return KLineSettingPreference::lastValue().toJson();
  });
  return group;
}

class KLineSettingProbeInfo final : public WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("kline_setting_probe"); }
  [[nodiscard]] MethodGroupTable methodGroups() override {
    return {{QStringLiteral("kline_setting_probe"), probeGroup()}};
  }
  QWidget* windowEntry(QWidget* parent) override { return new QLabel(QStringLiteral("kline settings"), parent); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("kline_setting_probe"),
                                             [](const Json&) { return std::make_shared<KLineSettingProbeInfo>(); });
  });
}
