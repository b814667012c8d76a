// Hot-key dispatch per key press with the whole catalogue bound: every
// action of the application has a binding and a listener, as in a window
// whose screens all listen.
#include "app/core/hot_key/hot_key_config.h"
#include "hot_keys/hot_keys_manager.h"

#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::hot_keys;

class NoNative final : public HotKeysPlatform {
public:
  QCoro::Task<HotKeysChannelResult> register_(HotKey) override { co_return HotKeysChannelResult{true, {}}; }
  QCoro::Task<HotKeysChannelResult> unregister(QString) override { co_return HotKeysChannelResult{true, {}}; }
};

// The defaults, then every other action on control+shift and a letter.
struct Catalogue {
  NoNative platform;
  HotKeysManager manager{platform};
  int delivered = 0;
  HotKeyListener listener = makeHotKeyListener([this](const HotKey&) { ++delivered; });
  QString lastId;

  Catalogue() {
    manager.init(&core::HotKeyConfig::allowWithoutModifiers, &core::HotKeyConfig::scopeOf,
                 core::HotKeyConfig::unsupportedKeys());
    for (const HotKey& d : core::HotKeyConfig::defaultSupportedHotKeys()) {
      (void)QCoro::waitFor(manager.register_(d, false));
    }
    int letter = 0;
    QStringList ids;
    for (core::HotKeyType type : core::HotKeyTypeHelper::values()) {
      const QString id = core::HotKeyTypeHelper::name(type);
      ids << id;
      if (manager.getHotKey(id)) {
        continue;
      }
      const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::keyA) + letter++);
      (void)QCoro::waitFor(
          manager.register_(HotKey(id, key, KeyModifiers{KeyModifier::control, KeyModifier::shift}), false));
      lastId = id;
    }
    manager.registerEventListener(ids, listener);
  }
};

void BM_DispatchLastBinding(benchmark::State& state) {
  Catalogue c;
  const HotKey last = *c.manager.getHotKey(c.lastId);
  const RawKeyEvent event{RawKeyEvent::Kind::down, KeyCodeParser::logicalKey(*last.keyCode()),
                          Qt::ControlModifier | Qt::ShiftModifier};
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.manager.onKeyEvent(event));
  }
  state.counters["bindings"] = static_cast<double>(c.manager.registry().size());
  if (c.delivered == 0) {
    state.SkipWithError("nothing delivered");
  }
}
BENCHMARK(BM_DispatchLastBinding);

// Typing into a field: no binding matches, every binding is looked at.
void BM_DispatchUnboundKey(benchmark::State& state) {
  Catalogue c;
  const RawKeyEvent event{RawKeyEvent::Kind::down, KeyCodeParser::logicalKey(KeyCode::keyK), Qt::NoModifier};
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.manager.onKeyEvent(event));
  }
}
BENCHMARK(BM_DispatchUnboundKey);

// From the toolkit's key event: logical key, held keys, then dispatch (press and release).
void BM_KeyEventThroughKeyboard(benchmark::State& state) {
  Catalogue c;
  HardwareKeyboard& keyboard = HardwareKeyboard::instance();
  const int handler = keyboard.addHandler([&c](const RawKeyEvent& e) { c.manager.onKeyEvent(e); });
  const QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier, 0x74, 0xff54, 0x8);
  const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::AltModifier, 0x74, 0xff54, 0x8);
  for (auto _ : state) {
    keyboard.handleKeyEvent(press);
    keyboard.handleKeyEvent(release);
  }
  keyboard.removeHandler(handler);
  if (c.delivered == 0) {
    state.SkipWithError("nothing delivered");
  }
}
BENCHMARK(BM_KeyEventThroughKeyboard);

}  // namespace
