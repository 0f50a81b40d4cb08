#pragma once

#include <QtCore/QObject>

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
struct Entry
{
    Factory factory = nullptr;
    Preparation prepare = nullptr;
};
/** Adds the test class of the source file `file`, named after the file (tst_store.cpp → tst_store). */
bool add(const char *file, Factory factory, Preparation prepare = nullptr);
[[nodiscard]] Entry find(const char *name);
void printNames();
} // namespace TestRegistry
