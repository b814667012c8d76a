// Window sizes. Sizes in this system are design sizes used as they are (the
// UI's design size is 1440 × 860): `w` does not scale.
#pragma once

#include <type_traits>

namespace qorvi::ui {

struct ScreenUtil final {
  ScreenUtil() = delete;

  // The height of this engine's window; throws std::logic_error before the
  // window exists.
  [[nodiscard]] static double screenHeight();
};

struct SizeExtension final {
  SizeExtension() = delete;

  template <class T>
    requires std::is_arithmetic_v<T>
  [[nodiscard]] static constexpr double w(T value) {
    return static_cast<double>(value);
  }
};

}  // namespace qorvi::ui
