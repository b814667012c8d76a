// A label and value row of a profile block: the label in one part of the
// width, the value in three, aligned at the top. The value is a plain text
// of at most four lines with the "展开" / "收起" toggle when it needs more.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class FlexText;
}

namespace qorvi::module::profiles {

class InfoRow final : public QWidget {
  Q_OBJECT

public:
  InfoRow(QString label, QString value, QWidget* parent = nullptr);

  [[nodiscard]] const QString& label() const { return _label; }
  [[nodiscard]] QString value() const;
  [[nodiscard]] ui::FlexText* valueText() const { return _value; }

private:
  class Label;
  QString _label;
  ui::FlexText* _value;
};

}  // namespace qorvi::module::profiles
