// A stand-in sub-window for the asset-names bench: a process of its own that
// reads shares from stdin (a 4-byte little-endian length, then the payload),
// decodes each, applies it to its name provider, notifies its listener and
// answers one byte on stdout. Ends at the end of its input.
#include "app/providers/l10n/asset_name_provider.h"
#include "window_channel/payload.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>

int main() {
  using namespace qorvi;
  l10n::AssetNameProvider window;
  int applied = 0;
  window.listen(&window, [&applied] { ++applied; });
  for (;;) {
    unsigned char size[4];
    if (std::fread(size, 1, 4, stdin) != 4) return 0;
    const std::uint32_t length = std::uint32_t(size[0]) | std::uint32_t(size[1]) << 8 | std::uint32_t(size[2]) << 16 |
                                 std::uint32_t(size[3]) << 24;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (std::fread(bytes.data(), 1, length, stdin) != length) return 1;
    const std::optional<Json> received = wc::Payload(bytes).decode();
    if (!received) return 2;
    window.onDataShared(*received);
    window.notifyListeners();
    std::fputc(applied > 0 ? 'a' : '-', stdout);
    std::fflush(stdout);
  }
}
