#pragma once
// The destination a site folder is published to, as the editor remembers it for that folder.
// A password is never part of it: it lives in the secret store.
#include <QString>

#include "publish/destination.h"

class QSettings;

namespace vendix::editor {

struct PublishTarget {
  QString protocol = QStringLiteral("sftp");  ///< "sftp", "ftps", "ftp" or "file"
  QString host;
  int port = 0;  ///< 0: the protocol's own
  QString user;
  QString folder;   ///< on the server, or the local folder for "file"
  QString keyFile;  ///< empty: the SSH agent's keys
  bool deleteRemoved = false;
  QString ftpWarnedFor;  ///< the key of the destination whose user was told plain FTP is unencrypted

  publish::Destination destination() const;
  /// One per remote folder, as the manifest and the secret store know it.
  QString key() const { return QString::fromStdString(destination().Key()); }
};

/// Whether a destination was ever chosen for `site`.
bool HasRememberedTarget(QSettings& settings, const QString& site);
/// The destination remembered for `site`, or the defaults.
PublishTarget RememberedTarget(QSettings& settings, const QString& site);
void RememberTarget(QSettings& settings, const QString& site, const PublishTarget& target);

}  // namespace vendix::editor
