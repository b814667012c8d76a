// A stand-in sub-window for the asset-names bench: a process of its own that
// reads shares from stdin (a 4-byte little-endian length, then the payload),
// takes each as the window runtime takes it, applies it to its name provider,
// notifies its listener and answers one byte on stdout. Ends at the end of
// its input. The road is its argument:
//   text       the share method as the channel carries it, through the window
//              method group (the text read straight into the layers);
//   tree-text  the same payload, the text parsed into a JSON value and the
//              layers read from it (the road before the direct read);
//   tree-cbor  the layers' JSON value as CBOR (the bench's earlier model);
//   none       nothing applied: the transport and the processes' wake-ups.
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/w_method.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/asset_name_sharing.h"
#include "async/blocking_wait.h"
#include "window_channel/payload.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  using namespace qorvi;
  QCoreApplication app(argc, argv);
  const char* road = argc > 1 ? argv[1] : "text";
  l10n::AssetNameProvider window;
  int applied = 0;
  window.listen(&window, [&applied] { ++applied; });
  const std::unique_ptr<window::SharedStateHolder> holder = l10n::makeAssetNameHolder(window);
  window::ChangeNotifierWMethod::registerHandler(l10n::AssetNameProvider::kHandle, holder.get());
  window::ChangeNotifierWMethod group;
  for (;;) {
    unsigned char size[4];
    if (std::fread(size, 1, 4, stdin) != 4) return 0;
    const std::uint32_t length = std::uint32_t(size[0]) | std::uint32_t(size[1]) << 8 | std::uint32_t(size[2]) << 16 |
                                 std::uint32_t(size[3]) << 24;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (std::fread(bytes.data(), 1, length, stdin) != length) return 1;
    const int before = applied;
    if (std::strcmp(road, "none") == 0) {
      std::fputc('a', stdout);
      std::fflush(stdout);
      continue;
    }
    const std::optional<Json> received = wc::Payload(bytes).decode();
    if (!received) return 2;
    if (std::strcmp(road, "tree-cbor") == 0) {
      window.onDataShared(*received);
      window.notifyListeners();
    } else {
      // As the window manager answers a call: the method out of its envelope.
      const window::WMethod method = window::WMethod::fromJson(received->value("args", Json()));
      if (std::strcmp(road, "tree-text") == 0) {
        const std::optional<Json> tree = json::parse(method.data.value("sharedData", std::string()));
        if (!tree) return 3;
        window.onDataShared(*tree);
        window.notifyListeners();
      } else {
        async::blockingWait(group.onCall(0, method.name, method.data));
      }
    }
    std::fputc(applied > before ? 'a' : '-', stdout);
    std::fflush(stdout);
  }
}
