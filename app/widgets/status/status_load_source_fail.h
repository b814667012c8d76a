// Stands in for a picture that did not load: a small picture over "图片加载失败".
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::ui {

enum class StatusLoadSourceFailType { loadImageFail };

class StatusLoadSourceFail final : public QWidget {
  Q_OBJECT

public:
  // `text` is kept, not shown.
  explicit StatusLoadSourceFail(StatusLoadSourceFailType type = StatusLoadSourceFailType::loadImageFail,
                                QString text = {}, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return _text; }

private:
  QString _text;
};

}  // namespace qorvi::ui
