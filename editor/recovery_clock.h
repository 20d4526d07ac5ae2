#pragma once
// When edits are kept: the system's clock, or for tests one that shows what it is told.
#include <QDateTime>

namespace vendix::editor {

class RecoveryClock {
 public:
  virtual ~RecoveryClock() = default;
  virtual QDateTime nowUtc() const = 0;
};

class SystemRecoveryClock final : public RecoveryClock {
 public:
  QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
};

class FixedRecoveryClock final : public RecoveryClock {
 public:
  QDateTime now = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
  QDateTime nowUtc() const override { return now; }
};

}  // namespace vendix::editor
