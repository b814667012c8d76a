// The notice window's content: the engine's notice view model, started with
// the window's text, lent to the notice page.
#pragma once

#include <QWidget>

namespace qorvi::module {

class SystemNoticeContainer final : public QWidget {
  Q_OBJECT

public:
  explicit SystemNoticeContainer(const QString& content, QWidget* parent = nullptr);
};

}  // namespace qorvi::module
