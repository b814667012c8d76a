// Base of the formatter objects: a value that may be missing becomes the text
// a table cell, chart or card shows.
#pragma once

#include <QString>
#include <optional>

namespace qorvi::core {

template <typename T>
class Formatter {
public:
  virtual ~Formatter() = default;
  [[nodiscard]] virtual QString format(const std::optional<T>& value) const = 0;

protected:
  Formatter() = default;
  Formatter(const Formatter&) = default;
  Formatter& operator=(const Formatter&) = default;
};

using NumFormatter = Formatter<double>;

}  // namespace qorvi::core
