// The drop-down of the order entry's selectors (order type, US trading
// session): checkable rows of 32 px under the field, 2 px below it, starting
// 12 px left of it and 12 px wider. A row click chooses; Tab, Escape and a
// press outside close it without a choice. It lives in the window's overlay.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace qorvi::overlay {
class OverlayEntry;
}

namespace qorvi::module::trade {

class EntrySelectPanel;

class EntrySelectMenu final : public QObject {
  Q_OBJECT

public:
  struct Row {
    QString title;
    bool checked = false;
  };

  // `onChoose` gets the row's index; `onClosed` runs however it closed.
  EntrySelectMenu(QWidget* field, std::vector<Row> rows, std::function<void(int)> onChoose,
                  std::function<void()> onClosed, QObject* parent = nullptr);
  ~EntrySelectMenu() override;

  // False when the field's window has no overlay.
  bool open();
  void close();
  [[nodiscard]] bool isOpen() const;
  [[nodiscard]] QWidget* panel() const;
  [[nodiscard]] const std::vector<Row>& rows() const { return _rows; }
  // Chooses row `index` as a click does.
  void choose(int index);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> _field;
  std::vector<Row> _rows;
  std::function<void(int)> _onChoose;
  std::function<void()> _onClosed;
  std::shared_ptr<overlay::OverlayEntry> _entry;
  QPointer<EntrySelectPanel> _panel;
  bool _watchingApp = false;
};

}  // namespace qorvi::module::trade
