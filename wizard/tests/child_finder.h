#pragma once
// Finds a control by object name in the first of several windows that holds it.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <initializer_list>

namespace vendix::wizard::testing {

template <class T>
T& ChildIn(std::initializer_list<const QObject*> windows, const char* name) {
  T* child = nullptr;
  for (const QObject* window : windows)
    if (!child) child = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return *child;
}

}  // namespace vendix::wizard::testing
