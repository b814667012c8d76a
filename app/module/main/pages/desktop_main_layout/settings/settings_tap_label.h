// A label of the settings pages that acts on a left click (links, the edit
// glyph), with the hand cursor.
#pragma once

#include <QLabel>
#include <functional>

namespace qorvi::module::main {

class SettingsTapLabel final : public QLabel {
  Q_OBJECT

public:
  SettingsTapLabel(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);

  void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
  void tap();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> _onTap;
};

}  // namespace qorvi::module::main
