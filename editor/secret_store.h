#pragma once
// Passwords for publishing, kept only in the desktop's secret store (never in the settings file),
// behind an interface so that tests use one in memory.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace vendix::editor {

struct SecretRead {
  bool available = true;            ///< false: this desktop has no secret store
  std::optional<QString> password;  ///< none kept for the key
};

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  /// Reads the password kept for `key`; `done` runs once, while `context` lives.
  virtual void read(const QString& key, QObject* context, std::function<void(SecretRead)> done) = 0;
  /// Keeps `password` for `key`; `done` hears whether it was kept.
  virtual void write(const QString& key, const QString& password, QObject* context, std::function<void(bool kept)> done) = 0;
  virtual void forget(const QString& key) = 0;
};

/// The desktop's secret service through QtKeychain, with no fallback to a plain file.
class KeychainSecretStore final : public SecretStore {
 public:
  void read(const QString& key, QObject* context, std::function<void(SecretRead)> done) override;
  void write(const QString& key, const QString& password, QObject* context, std::function<void(bool kept)> done) override;
  void forget(const QString& key) override;
};

}  // namespace vendix::editor
