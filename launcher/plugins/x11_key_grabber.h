// System-wide key combinations on X11: passive key grabs on the root window
// of the application's own X connection, each taken with and without the
// Caps Lock and Num Lock masks so that it fires whatever the lock states.
// One per process; grabs belong to an owner (one plug-in per engine) and are
// known by the owner's id for them.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::launcher {

class X11KeyGrabber final : public QAbstractNativeEventFilter {
public:
  using PressHandler = std::function<void(const QString& id)>;

  struct Error {
    QString code;
    QString message;
  };

  // The process's grabber; null when the application does not run on X11.
  [[nodiscard]] static X11KeyGrabber* instance();

  // Grabs `keysym` with the modifier names ("shift", "control", "alt",
  // "meta") for `owner`'s `id`, replacing what the id held (which stays when
  // the new grab fails). Fails when another program, or another id of this
  // process, holds the combination.
  [[nodiscard]] std::optional<Error> grab(const void* owner, const QString& id, uint32_t keysym,
                                          const QStringList& modifiers);
  // Releases the id's grab; false when it held none.
  bool release(const void* owner, const QString& id);
  void releaseAll(const void* owner);

  // Where an owner's presses go; a press reaches it on a later loop turn.
  void setPressHandler(const void* owner, PressHandler handler);
  void removeOwner(const void* owner);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
  struct Grab {
    const void* owner;
    QString id;
    uint8_t keycode;
    uint16_t modifiers;
    bool down = false;
  };
  struct Owner {
    const void* owner;
    PressHandler handler;
  };

  X11KeyGrabber(void* connection, uint32_t root);
  [[nodiscard]] uint8_t keycodeOf(uint32_t keysym) const;
  void refreshModifierMasks();
  [[nodiscard]] std::vector<uint16_t> lockVariants() const;
  // Grabs every lock variant, or none; the X error code on failure.
  [[nodiscard]] int grabVariants(uint8_t keycode, uint16_t modifiers);
  void ungrabVariants(uint8_t keycode, uint16_t modifiers);
  [[nodiscard]] int indexOf(const void* owner, const QString& id) const;

  void* _connection;
  uint32_t _root;
  uint16_t _altMask = 0;
  uint16_t _metaMask = 0;
  uint16_t _numLockMask = 0;
  std::vector<Grab> _grabs;
  std::vector<Owner> _owners;
  uint32_t _lastReleaseTime = 0;
  uint8_t _lastReleaseKeycode = 0;
};

}  // namespace qorvi::launcher
