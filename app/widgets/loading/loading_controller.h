// The loading overlay of one window engine: at most one content at a time, a
// blocking "loading" box or a short toast; a new one replaces the one showing.
// The controller holds what is shown as a value; the overlay layer that
// LoadingInit installs renders it and rebuilds on changed(). QORVLoading is
// the static face every screen calls.
#pragma once

#include "app/core/cacher/lru_cache.h"
#include "app/widgets/loading/loading_types.h"
#include "clock/clock.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace qorvi::ui {

using LoadingKey = quint64;

// What stands above the status text.
enum class LoadingIndicatorKind { none, spinner, successIcon, errorIcon, infoIcon, customIcon, networkToast };

// A failed request as its toast shows it.
struct NetworkToastData {
  QString message;
  std::optional<QString> code;
  QString path;

  friend bool operator==(const NetworkToastData&, const NetworkToastData&) = default;
};

struct LoadingContent {
  LoadingKey key = 0;
  LoadingIndicatorKind indicator = LoadingIndicatorKind::none;
  std::optional<QString> status;
  // Kept for callers that pass it; no tap ever dismisses the overlay.
  std::optional<bool> dismissOnTap;
  LoadingToastPosition position = LoadingToastPosition::center;
  LoadingMaskType maskType = LoadingMaskType::clear;
  std::optional<NetworkToastData> network;
};

class LoadingController final : public QObject {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kToastDuration{2000};
  // A network toast with the same message or path inside this window is a repeat.
  static constexpr std::chrono::milliseconds kNetworkRepeatWindow{10000};
  // Messages and paths remembered for that, each.
  static constexpr int kNetworkMemory = 100;

  // Becomes the engine's instance until destroyed (tests pass a FakeClock).
  explicit LoadingController(clock::Clock& clock = clock::defaultClock(), QObject* parent = nullptr);
  ~LoadingController() override;

  // The engine's controller: the latest one alive, else one made on first use.
  [[nodiscard]] static LoadingController& instance();

  // Replaces whatever shows with `content` (its key is assigned here) and,
  // with a duration, dismisses it when that has passed. Gives the new key.
  LoadingKey present(LoadingContent content, std::optional<std::chrono::milliseconds> duration);
  // The network-error toast, unless the same message or path was shown within
  // the repeat window; a repeat shows and records nothing. True when shown.
  bool presentNetworkToast(const QString& message, const std::optional<QString>& code, const QString& path);
  // Removes the content and its timer; harmless when nothing shows.
  void dismiss();

  [[nodiscard]] bool isShow() const { return _content.has_value(); }
  [[nodiscard]] const std::optional<LoadingContent>& content() const { return _content; }
  [[nodiscard]] clock::Clock& clock() const { return _clock; }

Q_SIGNALS:
  // The content changed; emitted after the current frame when one is being built.
  void changed();

private:
  struct NetworkRecord {
    std::optional<QString> code;
    qint64 shownAtMs = 0;
  };

  [[nodiscard]] bool isRecent(const NetworkRecord* record, qint64 now) const;
  void requestRebuild();

  clock::Clock& _clock;
  std::optional<LoadingContent> _content;
  LoadingKey _nextKey = 1;
  clock::Timer _timer;
  cacher::LruCache<QString, NetworkRecord> _byMessage;
  cacher::LruCache<QString, NetworkRecord> _byPath;
};

}  // namespace qorvi::ui
