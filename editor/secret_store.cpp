/*
 * Runs each request as a QtKeychain job under one service name with no plain-file fallback; each
 * job deletes itself after finishing, and a result reaches the caller only through the finished
 * signal, in the thread of `context` and only while it lives.
 */
#include "editor/secret_store.h"

#include <qt6keychain/keychain.h>

namespace vendix::editor {

namespace {

const QString kService = QStringLiteral("Vendix Page Editor publishing");

// These errors mean the desktop cannot keep passwords at all; any other error, such as no entry
// for the key, leaves `available` true with no password.
bool StoreMissing(QKeychain::Error error) {
  return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
         error == QKeychain::OtherError || error == QKeychain::AccessDenied;
}

}  // namespace

void KeychainSecretStore::read(const QString& key, QObject* context, std::function<void(SecretRead)> done) {
  auto* job = new QKeychain::ReadPasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  QObject::connect(job, &QKeychain::Job::finished, context, [job, done = std::move(done)] {
    SecretRead result;
    if (job->error() == QKeychain::NoError) result.password = job->textData();
    else if (StoreMissing(job->error())) result.available = false;
    done(result);
  });
  job->start();
}

void KeychainSecretStore::write(const QString& key, const QString& password, QObject* context,
                                std::function<void(bool)> done) {
  auto* job = new QKeychain::WritePasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  job->setTextData(password);
  QObject::connect(job, &QKeychain::Job::finished, context,
                   [job, done = std::move(done)] { done(job->error() == QKeychain::NoError); });
  job->start();
}

// No callback: whether the password was removed is not reported.
void KeychainSecretStore::forget(const QString& key) {
  auto* job = new QKeychain::DeletePasswordJob(kService);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key);
  job->start();
}

}  // namespace vendix::editor
