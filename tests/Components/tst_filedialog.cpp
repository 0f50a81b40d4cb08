// The file dialog of every backup, import and export: through the desktop portal where one runs
// (a portal of the test on the private session bus), otherwise the toolkit's desktop dialog, driven
// with the keyboard as a student would.
#include "Components/TindrelFileDialog.h"

#include "EventLoopWait.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

/** The desktop portal's file chooser as the test plays it: it answers each request with `answer`. */
class FakeFileChooser : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
    Q_PROPERTY(uint version READ version)

public:
    explicit FakeFileChooser(QDBusConnection bus) : m_bus(bus) {}
    [[nodiscard]] uint version() const { return 3; }

    QString method;
    QString title;
    QVariantMap options;
    QStringList answer;

public Q_SLOTS:
    QDBusObjectPath SaveFile(const QString &, const QString &title, const QVariantMap &options, const QDBusMessage &call)
    {
        return request(u"SaveFile"_s, title, options, call);
    }
    QDBusObjectPath OpenFile(const QString &, const QString &title, const QVariantMap &options, const QDBusMessage &call)
    {
        return request(u"OpenFile"_s, title, options, call);
    }

private:
    QDBusObjectPath request(const QString &name, const QString &chosenTitle, const QVariantMap &chosenOptions,
                            const QDBusMessage &call)
    {
        method = name;
        title = chosenTitle;
        options = chosenOptions;
        const QString path = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(
            call.service().mid(1).replace(u'.', u'_'), chosenOptions.value(u"handle_token"_s).toString());
        // The answer comes once the student has chosen, after the call returned its handle.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage response =
                QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
            response << uint(answer.isEmpty() ? 1 : 0) << QVariantMap{{u"uris"_s, answer}};
            m_bus.send(response);
        });
        return QDBusObjectPath(path);
    }

    QDBusConnection m_bus;
};

QFileDialog *shownToolkitDialog(const TindrelFileDialog &dialog)
{
    QFileDialog *shown = nullptr;
    const bool found = EventLoopWait::until([&] {
        shown = dialog.toolkitDialog();
        return shown && shown->isVisible() && QApplication::activeModalWidget() == shown;
    });
    return found ? shown : nullptr;
}

} // namespace

class tst_filedialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        // No portal runs on the private bus until the portal test starts one.
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(u"org.freedesktop.portal.Desktop"_s));
    }

    // Without a portal: the toolkit's dialog, whose save button says Save, which proposes the
    // name, applies the filter, and saves on Enter with the typed name and the default suffix.
    void savesThroughTheToolkitDialog()
    {
        TindrelFileDialog dialog;
        dialog.setFileMode(TindrelFileDialog::SaveFile);
        dialog.setTitle(u"Export Backup"_s);
        dialog.setNameFilters({u"JSON files (*.json)"_s});
        dialog.setDefaultSuffix(u"json"_s);
        dialog.setCurrentFolder(QUrl::fromLocalFile(m_folder.path()));
        dialog.setSelectedFile(QUrl::fromLocalFile(m_folder.filePath(u"Tindrel-Task-Backup.json"_s)));
        QSignalSpy accepted(&dialog, &TindrelFileDialog::accepted);
        dialog.open();
        QFileDialog *shown = shownToolkitDialog(dialog);
        QVERIFY(shown);
        QCOMPARE(dialog.shownBy(), u"toolkit"_s);
        QCOMPARE(shown->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(shown->windowTitle(), u"Export Backup"_s);
        QCOMPARE(shown->selectedNameFilter(), u"JSON files (*.json)"_s);
        QCOMPARE(QDir(shown->directory()).canonicalPath(), QDir(m_folder.path()).canonicalPath());
        auto *buttons = shown->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QPushButton *save = buttons->button(QDialogButtonBox::Save);
        QVERIFY2(save, "the accept button is a Save button");
        auto *name = shown->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        QCOMPARE(name->text(), u"Tindrel-Task-Backup.json"_s);

        name->selectAll();
        QTest::keyClicks(name, u"My backup"_s);
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(EventLoopWait::until([&] { return accepted.count() == 1; }));
        QCOMPARE(dialog.selectedFile(), QUrl::fromLocalFile(QDir(m_folder.path()).filePath(u"My backup.json"_s)));
        QVERIFY(!dialog.isVisible());
    }

    // The toolkit's dialog is drawn in the colours of the window it opens over: dark over a dark
    // window, where it used to be drawn in the toolkit's light default.
    void drawnInTheWindowsColours_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("ink");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark window") << u"#262628"_s << u"#f5f5f7"_s << true;
        QTest::newRow("light window") << u"#ececec"_s << u"#1d1d1f"_s << false;
    }
    void drawnInTheWindowsColours()
    {
        QFETCH(QString, background);
        QFETCH(QString, ink);
        QFETCH(bool, dark);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(uR"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 300; height: 200; visible: true
    palette.window: "%1"; palette.windowText: "%2"; palette.base: "%1"; palette.text: "%2"
    palette.button: "%1"; palette.buttonText: "%2"
})"_s.arg(background, ink).toUtf8(),
                          QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        TindrelFileDialog dialog;
        dialog.setFileMode(TindrelFileDialog::OpenFile);
        dialog.setCurrentFolder(QUrl::fromLocalFile(m_folder.path()));
        dialog.setParentWindow(window.get());
        dialog.open();
        QFileDialog *shown = shownToolkitDialog(dialog);
        QVERIFY(shown);
        // Most of what is drawn is the background and the empty list: judge by the dialog's pixels.
        const QImage drawn = shown->grab().toImage();
        qsizetype darkPixels = 0;
        for (int y = 0; y < drawn.height(); y += 2)
            for (int x = 0; x < drawn.width(); x += 2)
                darkPixels += QColor(drawn.pixel(x, y)).lightness() < 100 ? 1 : 0;
        const double darkShare = double(darkPixels) / double(((drawn.width() + 1) / 2) * ((drawn.height() + 1) / 2));
        QVERIFY2(dark ? darkShare > 0.7 : darkShare < 0.3, qPrintable(QString::number(darkShare)));
        QCOMPARE(shown->palette().color(QPalette::Window), QColor(background));
        QCOMPARE(shown->palette().color(QPalette::Text), QColor(ink));
        shown->reject();
        QVERIFY(EventLoopWait::until([&] { return !dialog.isVisible(); }));
    }

    // Opening: the typed name of an existing file opens it on Enter; Escape cancels.
    void opensThroughTheToolkitDialog()
    {
        QFile existing(m_folder.filePath(u"picked.json"_s));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("{}");
        existing.close();
        TindrelFileDialog dialog;
        dialog.setFileMode(TindrelFileDialog::OpenFile);
        dialog.setNameFilters({u"JSON files (*.json)"_s});
        dialog.setCurrentFolder(QUrl::fromLocalFile(m_folder.path()));
        QSignalSpy accepted(&dialog, &TindrelFileDialog::accepted);
        QSignalSpy rejected(&dialog, &TindrelFileDialog::rejected);

        dialog.open();
        QFileDialog *shown = shownToolkitDialog(dialog);
        QVERIFY(shown);
        QCOMPARE(shown->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(shown->fileMode(), QFileDialog::ExistingFile);
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(EventLoopWait::until([&] { return rejected.count() == 1; }));
        QCOMPARE(accepted.count(), 0);

        dialog.open();
        shown = shownToolkitDialog(dialog);
        QVERIFY(shown);
        auto *name = shown->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        QTest::keyClicks(name, u"picked.json"_s);
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(EventLoopWait::until([&] { return accepted.count() == 1; }));
        QCOMPARE(QFileInfo(dialog.selectedFile().toLocalFile()).canonicalFilePath(),
                 QFileInfo(existing.fileName()).canonicalFilePath());

        // A folder to import: the chooser shows folders only and gives back the folder.
        QVERIFY(QDir(m_folder.path()).mkpath(u"Model Folder"_s));
        dialog.setFileMode(TindrelFileDialog::OpenFolder);
        dialog.setNameFilters({});
        dialog.open();
        shown = shownToolkitDialog(dialog);
        QVERIFY(shown);
        QCOMPARE(shown->fileMode(), QFileDialog::Directory);
        QVERIFY(shown->testOption(QFileDialog::ShowDirsOnly));
        name = shown->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        QTest::keyClicks(name, u"Model Folder"_s);
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(EventLoopWait::until([&] { return accepted.count() == 2; }));
        QCOMPARE(QFileInfo(dialog.selectedFile().toLocalFile()).canonicalFilePath(),
                 QFileInfo(m_folder.filePath(u"Model Folder"_s)).canonicalFilePath());
    }

    // Where a portal runs, the desktop's own chooser is asked: Save as its button, the proposed
    // name and folder, the filters in the portal's form; its answer is the chosen file.
    void asksThePortalWhereOneRuns()
    {
        QDBusConnection portalBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"tindrel-test-portal"_s);
        QVERIFY(portalBus.isConnected());
        FakeFileChooser chooser(portalBus);
        QVERIFY(portalBus.registerObject(u"/org/freedesktop/portal/desktop"_s, &chooser,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(portalBus.registerService(u"org.freedesktop.portal.Desktop"_s));
        const auto cleanup = qScopeGuard([&] {
            portalBus.unregisterService(u"org.freedesktop.portal.Desktop"_s);
            portalBus.unregisterObject(u"/org/freedesktop/portal/desktop"_s);
            QDBusConnection::disconnectFromBus(u"tindrel-test-portal"_s);
        });

        const QString chosen = m_folder.filePath(u"Chosen name"_s);
        chooser.answer = {QUrl::fromLocalFile(chosen).toString()};
        TindrelFileDialog dialog;
        dialog.setFileMode(TindrelFileDialog::SaveFile);
        dialog.setTitle(u"Export Backup"_s);
        dialog.setNameFilters({u"JSON files (*.json)"_s});
        dialog.setDefaultSuffix(u"json"_s);
        dialog.setCurrentFolder(QUrl::fromLocalFile(m_folder.path()));
        dialog.setSelectedFile(QUrl::fromLocalFile(m_folder.filePath(u"Tindrel-Task-Backup.json"_s)));
        QSignalSpy accepted(&dialog, &TindrelFileDialog::accepted);
        dialog.open();
        QVERIFY(EventLoopWait::until([&] { return accepted.count() == 1; }));
        QCOMPARE(chooser.method, u"SaveFile"_s);
        QCOMPARE(chooser.title, u"Export Backup"_s);
        QCOMPARE(chooser.options.value(u"accept_label"_s).toString(), u"Save"_s);
        QCOMPARE(chooser.options.value(u"current_name"_s).toString(), u"Tindrel-Task-Backup.json"_s);
        QCOMPARE(chooser.options.value(u"current_folder"_s).toByteArray(), QFile::encodeName(m_folder.path()) + '\0');
        QCOMPARE(chooser.options.value(u"filters"_s).value<QDBusArgument>().currentSignature(), u"a(sa(us))"_s);
        QVERIFY(!dialog.toolkitDialog());
        QCOMPARE(dialog.selectedFile(), QUrl::fromLocalFile(chosen + u".json"_s));

        // A cancelled chooser is a rejection; opening asks OpenFile.
        chooser.answer.clear();
        dialog.setFileMode(TindrelFileDialog::OpenFile);
        QSignalSpy rejected(&dialog, &TindrelFileDialog::rejected);
        dialog.open();
        QVERIFY(EventLoopWait::until([&] { return rejected.count() == 1; }));
        QCOMPARE(chooser.method, u"OpenFile"_s);
        QVERIFY(!chooser.options.contains(u"current_name"_s));
        QCOMPARE(accepted.count(), 1);

        // A folder is asked of the same chooser with its directory option.
        chooser.answer = {QUrl::fromLocalFile(m_folder.path()).toString()};
        dialog.setFileMode(TindrelFileDialog::OpenFolder);
        dialog.open();
        QVERIFY(EventLoopWait::until([&] { return accepted.count() == 2; }));
        QCOMPARE(chooser.method, u"OpenFile"_s);
        QCOMPARE(chooser.options.value(u"directory"_s).toBool(), true);
        QCOMPARE(dialog.selectedFile(), QUrl::fromLocalFile(m_folder.path()));
    }
};

TINDREL_TEST_MAIN(tst_filedialog)
#include "tst_filedialog.moc"
