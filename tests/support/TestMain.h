#pragma once

#include "IsolatedFolders.h"
#include "TestRegistry.h"

#include <QtCore/qplugin.h>
#include <QtTest/QTest>

/**
 * The files of a test folder are compiled together in batches, and several of them import the
 * same QML plugins: Qt's import defines a class per plugin, twice in one batch. This one
 * registers each plugin once per program however many files name it (Q_IMPORT_QML_PLUGIN
 * expands to it).
 */
template <const QStaticPlugin (*plugin)()>
struct TindrelStaticPluginImport
{
    static inline const bool registered = (qRegisterStaticPluginFunction(plugin()), true);
};
#define TINDREL_CONCAT_NAME_(a, b) a##b
#define TINDREL_CONCAT_NAME(a, b) TINDREL_CONCAT_NAME_(a, b)
#undef Q_IMPORT_PLUGIN
#define Q_IMPORT_PLUGIN(PLUGIN)                                                                    \
    extern const QT_PREPEND_NAMESPACE(QStaticPlugin) qt_static_plugin_##PLUGIN();                  \
    [[maybe_unused]] static const bool TINDREL_CONCAT_NAME(tindrelPluginImport, __COUNTER__) =     \
        TindrelStaticPluginImport<&qt_static_plugin_##PLUGIN>::registered;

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
