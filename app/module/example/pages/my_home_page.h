// A static layout sample: three stock-label tags in a wrap beside a block.
#pragma once

#include <QWidget>

namespace qorvi::module::example {

class MyHomePage final : public QWidget {
  Q_OBJECT

public:
  explicit MyHomePage(QWidget* parent = nullptr);
};

}  // namespace qorvi::module::example
