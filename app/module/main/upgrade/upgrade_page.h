// The upgrade page, the content of the upgrade window and of the forced
// dialog: icon, title and subtitle; the release notes of a reminder offer
// before a download; the progress track while downloading or done; the
// buttons. Rebuilt from the view model on each change.
#pragma once

#include "app/module/main/upgrade/app_upgrade_model.h"
#include "app/module/main/upgrade/upgrade_view_model.h"
#include "streams/subscription.h"

#include <QWidget>

class QLabel;
class QScrollArea;

namespace qorvi::upgrade {

// The release notes: a bordered box that scrolls its text.
class UpdateInfo final : public QWidget {
  Q_OBJECT
public:
  explicit UpdateInfo(const QString& remark, QWidget* parent = nullptr);
  [[nodiscard]] QString text() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QLabel* _label = nullptr;
};

// The progress track: filled over latest / 100.
class UpgradeDownloadIndicator final : public QWidget {
  Q_OBJECT
public:
  explicit UpgradeDownloadIndicator(QWidget* parent = nullptr);
  void setPercent(double percent);
  [[nodiscard]] double percent() const { return _percent; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double _percent = 0.0;
};

// The two buttons, right-aligned; the left one only when an upgrade is offered.
class BottomOperation final : public QWidget {
  Q_OBJECT
public:
  explicit BottomOperation(UpgradeViewModel& model, QWidget* parent = nullptr);
  [[nodiscard]] QRect leftButtonRect() const;
  [[nodiscard]] QRect rightButtonRect() const;
  [[nodiscard]] QString leftText() const;
  [[nodiscard]] QString rightText() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  UpgradeViewModel& _model;
};

class UpgradeWidget final : public QWidget {
  Q_OBJECT
public:
  explicit UpgradeWidget(UpgradeViewModel& model, QWidget* parent = nullptr);
  void rebuild();

  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString subtitleText() const;
  [[nodiscard]] UpdateInfo* updateInfo() const { return _notes; }
  [[nodiscard]] UpgradeDownloadIndicator* indicator() const { return _indicator; }
  [[nodiscard]] BottomOperation* buttons() const { return _buttons; }

private:
  UpgradeViewModel& _model;
  QLabel* _title = nullptr;
  QLabel* _subtitle = nullptr;
  UpdateInfo* _notes = nullptr;
  UpgradeDownloadIndicator* _indicator = nullptr;
  BottomOperation* _buttons = nullptr;
  streams::Subscription _progress;
};

class UpgradePage final : public QWidget {
  Q_OBJECT
public:
  explicit UpgradePage(AppUpgradeModel offer, QWidget* parent = nullptr);
  [[nodiscard]] UpgradeViewModel& model() const { return *_model; }
  [[nodiscard]] UpgradeWidget* content() const { return _content; }

private:
  UpgradeViewModel* _model = nullptr;
  UpgradeWidget* _content = nullptr;
};

}  // namespace qorvi::upgrade
