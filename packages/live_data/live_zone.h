// The context values of the current execution on this thread that read
// tracking depends on: whether a LiveScope is building ("inLiveScope") and
// which manager collects the values being made for a live view model
// ("liveDataManager4ThisVM"). Each is set for a stretch of code by a guard
// and restored when the guard goes, so they nest. Code scheduled to run later
// does not see them.
#pragma once

namespace qorvi::live_data {

class LiveDataManager;

[[nodiscard]] bool inLiveScope();
[[nodiscard]] LiveDataManager* liveDataManager4ThisVM();

class InLiveScope final {
public:
  InLiveScope();
  ~InLiveScope();
  InLiveScope(const InLiveScope&) = delete;
  InLiveScope& operator=(const InLiveScope&) = delete;

private:
  bool _previous;
};

class WithLiveDataManager final {
public:
  explicit WithLiveDataManager(LiveDataManager* manager);
  ~WithLiveDataManager();
  WithLiveDataManager(const WithLiveDataManager&) = delete;
  WithLiveDataManager& operator=(const WithLiveDataManager&) = delete;

private:
  LiveDataManager* _previous;
};

}  // namespace qorvi::live_data
