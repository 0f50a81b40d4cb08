#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>

/**
 * The test classes compiled into one test program. Each folder's tests share a program, and
 * CTest runs it once per class (`tests_<folder> tst_<name> [QtTest options]`), so every class
 * still has a process, folders and an application object of its own.
 */
namespace TestRegistry {
using Factory = std::unique_ptr<QObject> (*)();
/** Process set-up a test needs before the application object exists (environment, attributes). */
using Preparation = void (*)();
/** A helper a test starts as a child process of its own program; it gets the program's arguments. */
using Helper = int (*)(const QStringList &arguments);
struct Entry
{
    Factory factory = nullptr;
    Preparation prepare = nullptr;
    Helper helper = nullptr;
};
/** Adds the test class of the source file `file`, named after the file (tst_store.cpp → tst_store). */
bool add(const char *file, Factory factory, Preparation prepare = nullptr);
/** Adds a child-process helper under `name`: `tests_<folder> <name> [arguments]` runs it. */
bool addHelper(const char *name, Helper helper);
[[nodiscard]] Entry find(const char *name);
void printNames();
} // namespace TestRegistry
