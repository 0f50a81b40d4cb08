#pragma once

#include "IsolatedFolders.h"
#include "TestRegistry.h"

#include <QtTest/QTest>

/**
 * Registers a test class with its folder's test program (tests/support/TestMain.cpp holds the
 * one main), under its file's name, which is also its CTest name: like QTEST_MAIN, the class
 * runs in a process that never sees the user's own XDG folders, and counts read in English as
 * in the application.
 */
#define TINDREL_TEST_MAIN(TestObject)                                                              \
    [[maybe_unused]] static const bool TestObject##Registered = TestRegistry::add(__FILE__, [] {   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return std::unique_ptr<QObject>(new TestObject);                                           \
    });

/** Like TINDREL_TEST_MAIN, with `prepare()` run before the application object is made. */
#define TINDREL_TEST_MAIN_PREPARED(TestObject, prepare)                                            \
    [[maybe_unused]] static const bool TestObject##Registered = TestRegistry::add(                 \
        __FILE__,                                                                                  \
        [] {                                                                                       \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            return std::unique_ptr<QObject>(new TestObject);                                       \
        },                                                                                         \
        prepare);

/** Registers `function` as a child-process helper named `name` of the folder's test program. */
#define TINDREL_TEST_HELPER(name, function)                                                        \
    [[maybe_unused]] static const bool function##Registered = TestRegistry::addHelper(#name, function);
