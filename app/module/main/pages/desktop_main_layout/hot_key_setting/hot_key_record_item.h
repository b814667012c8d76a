// One row of the hot-key page: the action's name on the left half, on the
// right half the recorder field showing the bound combination ("not set"
// when none; the recording tip while focused). Under the pointer the field
// shows the reset icon and, when a key is bound, the clear glyph. The row
// follows its action's live value and repaints only itself.
#pragma once

#include "app/core/hot_key/hot_key_type.h"
#include "hot_keys/hot_key.h"
#include "live_data/live_data.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::hot_keys {
class HotKeyRecorder;
}

namespace qorvi::module::main {

class HotKeyRecordField;

class HotKeyRecordItem final : public QWidget {
  Q_OBJECT

public:
  struct Callbacks {
    std::function<void(core::HotKeyType, hot_keys::KeyCode, hot_keys::KeyModifiers)> record;
    std::function<void(core::HotKeyType)> reset;
    std::function<void(core::HotKeyType)> clear;
  };

  HotKeyRecordItem(core::HotKeyType type, live_data::LiveData<hot_keys::HotKey>& binding, Callbacks callbacks,
                   QWidget* parent = nullptr);
  ~HotKeyRecordItem() override;

  [[nodiscard]] core::HotKeyType type() const { return _type; }
  [[nodiscard]] std::optional<hot_keys::HotKey> hotKey() const;
  [[nodiscard]] QString title() const;
  // The field's text as shown now.
  [[nodiscard]] QString fieldText() const;
  [[nodiscard]] bool isFocused() const { return _focused; }
  [[nodiscard]] bool isHovered() const { return _hovered; }
  [[nodiscard]] hot_keys::HotKeyRecorder* recorder() const { return _recorder; }
  [[nodiscard]] HotKeyRecordField* field() const { return _field; }
  // In field coordinates; empty when not shown.
  [[nodiscard]] QRect resetIconRect() const;
  [[nodiscard]] QRect clearIconRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  friend class HotKeyRecordField;
  void setHovered(bool hovered);
  void setFocused(bool focused);
  void layoutField();

  core::HotKeyType _type;
  live_data::LiveData<hot_keys::HotKey>* _binding;
  std::function<void()> _unlisten;
  Callbacks _callbacks;
  hot_keys::HotKeyRecorder* _recorder = nullptr;
  HotKeyRecordField* _field = nullptr;
  bool _focused = false;
  bool _hovered = false;
};

// The painted box inside the recorder: text, border and the hover icons.
class HotKeyRecordField final : public QWidget {
  Q_OBJECT

public:
  explicit HotKeyRecordField(HotKeyRecordItem& item, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  enum class Icon { none, reset, clear };
  [[nodiscard]] Icon iconAt(const QPoint& point) const;

  HotKeyRecordItem& _item;
  Icon _hoveredIcon = Icon::none;
  Icon _pressedIcon = Icon::none;
};

}  // namespace qorvi::module::main
