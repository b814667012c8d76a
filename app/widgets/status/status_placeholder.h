// Small centred placeholders: no data yet, or a function still to come.
#pragma once

#include <QWidget>

namespace qorvi::ui {

enum class StatusPlaceholderType { noData, comingSoon };

class StatusPlaceholder final : public QWidget {
  Q_OBJECT

public:
  explicit StatusPlaceholder(StatusPlaceholderType type, QWidget* parent = nullptr);
  [[nodiscard]] StatusPlaceholderType type() const { return _type; }

private:
  StatusPlaceholderType _type;
};

}  // namespace qorvi::ui
