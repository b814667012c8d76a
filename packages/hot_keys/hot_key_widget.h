// Screen parts that react to hot keys while they exist: HotKeyWidget for a
// list of ids, SingleHotKeyWidget for one id with a plain callback. The
// content is shown unchanged.
#pragma once

#include "hot_keys/listen_hot_keys.h"

#include <QWidget>

namespace qorvi::hot_keys {

class HotKeyWidget : public QWidget, protected ListenHotKeys {
  Q_OBJECT

public:
  // Listens through the engine's manager from construction on.
  HotKeyWidget(QStringList ids, HotKeyCallback onHotKey, QWidget* child = nullptr, QWidget* parent = nullptr);
  ~HotKeyWidget() override;

  // While false the widget listens to nothing (QWidget's own enabled state,
  // which would disable the content, is left alone).
  [[nodiscard]] bool hotKeysEnabled() const { return _enabled; }
  void setHotKeysEnabled(bool enabled);

  [[nodiscard]] const QStringList& ids() const { return _ids; }
  void setIds(QStringList ids);
  void setOnHotKey(HotKeyCallback onHotKey) { _onHotKey = std::move(onHotKey); }

  [[nodiscard]] QWidget* child() const { return _child; }
  // Shows `child` as the content, in place of the previous one (deleted).
  void setChild(QWidget* child);

protected:
  [[nodiscard]] QStringList hotKeysIds() const override;
  void onHotKeyEvent(const HotKey& hotKey) override;

private:
  QStringList _ids;
  HotKeyCallback _onHotKey;
  QWidget* _child = nullptr;
  bool _enabled = true;
};

class SingleHotKeyWidget final : public HotKeyWidget {
  Q_OBJECT

public:
  SingleHotKeyWidget(const QString& id, std::function<void()> onHotKey, QWidget* child = nullptr,
                     QWidget* parent = nullptr);

  [[nodiscard]] const QString& id() const { return _id; }

private:
  QString _id;
};

}  // namespace qorvi::hot_keys
