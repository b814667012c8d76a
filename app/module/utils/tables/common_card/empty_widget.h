// The page-filling "no data" view: the theme's empty picture over
// "暂无数据", centred in the space left after a 24 px right and bottom margin.
#pragma once

#include "state/watch.h"

#include <QWidget>

namespace qorvi::module {

class EmptyWidget final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kImage = QStringLiteral("assets/images/[theme]/empty.png");

  explicit EmptyWidget(QWidget* parent = nullptr);

  [[nodiscard]] QString text() const;
  // Where the picture and the text go.
  [[nodiscard]] QRectF contentArea() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  state::WatchHandle _localeWatch;
};

}  // namespace qorvi::module
