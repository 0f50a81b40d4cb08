#pragma once

#include "IsolatedFolders.h"

#include <QtCore/QTranslator>
#include <QtTest/QTest>

#if defined(QT_WIDGETS_LIB)
#include <QtWidgets/QApplication>
#define TINDREL_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#include <QtGui/QGuiApplication>
#define TINDREL_TEST_APPLICATION QGuiApplication
#else
#include <QtCore/QCoreApplication>
#define TINDREL_TEST_APPLICATION QCoreApplication
#endif

/**
 * Like QTEST_MAIN, but the process never sees the user's own XDG folders, and counts read in
 * English as in the application (its plural forms, present when the test links the formatters).
 */
#define TINDREL_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        IsolatedFolders isolatedFolders;                                                           \
        TINDREL_TEST_APPLICATION app(argc, argv);                                                  \
        app.setApplicationName(QStringLiteral("Tindrel"));                                         \
        app.setOrganizationName(QStringLiteral("Tindrel"));                                        \
        QTranslator pluralForms;                                                                   \
        if (pluralForms.load(QStringLiteral("tindrel_en"), QStringLiteral(":/i18n")))              \
            app.installTranslator(&pluralForms);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
