/*
 * Keeps one PublishTarget per site folder in QSettings, under a group named by the SHA-1 of the
 * folder's absolute path. The same struct is also turned into a publish::Destination.
 * RememberTarget always writes the protocol key, and HasRememberedTarget takes that key as the
 * mark that a target was saved.
 */
#include "editor/publish_target.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSettings>

namespace vendix::editor {

namespace {

// A folder's path holds slashes, which QSettings would take for groups.
QString Group(const QString& site) {
  // Made absolute first, so a relative and an absolute spelling of the same folder share one
  // group.
  const QString canonical = QDir(site).absolutePath();
  return QStringLiteral("publish/") +
         QString::fromLatin1(QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace

publish::Destination PublishTarget::destination() const {
  publish::Destination d;
  d.scheme = protocol.toStdString();
  // For "file", the user, host and port are left out of the destination, and so out of its key.
  if (protocol != QLatin1String("file")) {
    d.user = user.trimmed().toStdString();
    d.host = host.trimmed().toStdString();
    d.port = port;
  }
  QString path = folder.trimmed();
  // A folder of " www " becomes "/www", and an empty one becomes "/".
  if (!path.startsWith(u'/')) path.prepend(u'/');
  d.path = path.toStdString();
  return d;
}

bool HasRememberedTarget(QSettings& settings, const QString& site) {
  return settings.contains(Group(site) + QStringLiteral("/protocol"));
}

PublishTarget RememberedTarget(QSettings& settings, const QString& site) {
  PublishTarget t;
  settings.beginGroup(Group(site));
  // Missing keys fall back to the struct's defaults, such as "sftp" and port 0.
  t.protocol = settings.value(QStringLiteral("protocol"), t.protocol).toString();
  t.host = settings.value(QStringLiteral("host")).toString();
  t.port = settings.value(QStringLiteral("port"), 0).toInt();
  t.user = settings.value(QStringLiteral("user")).toString();
  t.folder = settings.value(QStringLiteral("folder")).toString();
  t.keyFile = settings.value(QStringLiteral("keyFile")).toString();
  t.deleteRemoved = settings.value(QStringLiteral("deleteRemoved"), false).toBool();
  t.ftpWarnedFor = settings.value(QStringLiteral("ftpWarnedFor")).toString();
  settings.endGroup();
  return t;
}

void RememberTarget(QSettings& settings, const QString& site, const PublishTarget& t) {
  settings.beginGroup(Group(site));
  // The folder is stored readably beside the hashed group name; RememberedTarget does not read it
  // back.
  settings.setValue(QStringLiteral("site"), QDir(site).absolutePath());
  settings.setValue(QStringLiteral("protocol"), t.protocol);
  settings.setValue(QStringLiteral("host"), t.host);
  settings.setValue(QStringLiteral("port"), t.port);
  settings.setValue(QStringLiteral("user"), t.user);
  settings.setValue(QStringLiteral("folder"), t.folder);
  settings.setValue(QStringLiteral("keyFile"), t.keyFile);
  settings.setValue(QStringLiteral("deleteRemoved"), t.deleteRemoved);
  settings.setValue(QStringLiteral("ftpWarnedFor"), t.ftpWarnedFor);
  settings.endGroup();
}

}  // namespace vendix::editor
