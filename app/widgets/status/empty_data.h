// The placeholder of an empty list: a picture over a short text. Without a
// text it says "没有更多数据" over the no-position picture.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::ui {

struct EmptyDataOptions {
  std::optional<QString> text;
  // Where the picture and text sit in the column.
  Qt::Alignment mainAxisAlignment = Qt::AlignTop;
  bool hasPadding = false;
  // Unset: the palette's `contentBackground`.
  ThemedColor backgroundColor;
};

class EmptyData final : public QWidget {
  Q_OBJECT

public:
  explicit EmptyData(EmptyDataOptions options = {}, QWidget* parent = nullptr);

  [[nodiscard]] QString shownText() const { return _text; }
  [[nodiscard]] QString picturePath() const { return _picture; }
  [[nodiscard]] QColor backgroundNow() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  EmptyDataOptions _options;
  QString _text;
  QString _picture;
};

}  // namespace qorvi::ui
