// Something a live view model releases together with itself.
#pragma once

namespace qorvi::live_data {

class Disposable {
public:
  virtual ~Disposable() = default;
  virtual void dispose() = 0;
};

}  // namespace qorvi::live_data
