// The view-model provider demonstration: a CounterViewModel offered to a
// counter panel whose texts rebuild only when the value they pick changes.
// Each build logs at debug level, so the selective rebuilds can be watched.
#pragma once

#include <QWidget>

namespace qorvi::module::example {

class ProviderPage final : public QWidget {
  Q_OBJECT

public:
  explicit ProviderPage(QWidget* parent = nullptr);
};

}  // namespace qorvi::module::example
