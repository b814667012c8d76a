// The rise/fall colour choice: red rises and green falls, or the reverse.
// Shows the theme's reversal flag and changes it in every window. Every
// press reports its option; pressing the current one changes nothing else.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::module {

class SettingOptionBlock;

enum class UpDownType : quint8 { RED_UP_GREEN_DOWN, RED_DOWN_GREEN_UP };

[[nodiscard]] QString upDownTypeName(UpDownType type);

class UpDownColorSetting final : public QWidget {
  Q_OBJECT

public:
  explicit UpDownColorSetting(QWidget* parent = nullptr);

  // From this window's theme: reversed is green-rise.
  [[nodiscard]] UpDownType current() const;
  // What a press on the option of `type` does.
  void press(UpDownType type);
  [[nodiscard]] SettingOptionBlock* block() const { return _block; }

private:
  SettingOptionBlock* _block = nullptr;
};

}  // namespace qorvi::module
