// The consent window: its frame on every screen size, the gate it drives, the agreement sheet, and
// how it looks in both modes, both appearances and both languages.
#include "EventLoopWait.h"
#include "TestMain.h"

#include "Desktop/Settings/TindrelWelcomeWindowFit.h"
#include "Platform/TypedDefaults.h"
#include "State/PrivacyGate.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>

Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

using namespace Qt::StringLiterals;

namespace {

QStringList g_warnings;
void recordMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

const QString revisionKey = u"tindrel.acceptedPrivacyRevision"_s;
const QString versionKey = u"tindrel.lastSeenWhatsNewVersion"_s;

/**
 * Other tests' windows share the display and may take the focus, and shortcuts answer only in the
 * active window: presses `key` (fronting the window first) until `done` holds.
 */
bool pressUntil(QQuickWindow *window, Qt::Key key, const std::function<bool()> &done)
{
    for (int attempt = 0; attempt < 20 && !done(); ++attempt) {
        if (!window->isActive()) {
            window->requestActivate();
            (void)QTest::qWaitForWindowActive(window, 1000);
        }
        QTest::keyClick(window, key);
        (void)EventLoopWait::until(done, 500);
    }
    return done();
}

/** The consent window over a real gate, wired as the main window wires it. */
struct Consent
{
    QTemporaryDir folder;
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(u"defaults.ini"_s));
    bool declined = false;
    std::unique_ptr<PrivacyGate> gate;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    explicit Consent(bool hasProfile = false, const QString &displayMode = u"light"_s,
                     const std::function<void(TypedDefaults &)> &seed = {})
    {
        if (seed)
            seed(*defaults);
        gate = std::make_unique<PrivacyGate>(defaults, u"2.3.0"_s, [hasProfile] { return hasProfile; },
                                             [this] { declined = true; });
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral(R"(
import QtQuick
import Tindrel.Theme
import Tindrel.Desktop.Settings
TindrelWelcomeWindow {
    // What the shell's gate hands the welcome window in the application.
    required property QtObject consentGate
    Component.onCompleted: Theme.displayMode = "%1"
    visible: consentGate.needsWelcome
    hasAgreed: consentGate.acceptsAgreement
    isUpgrade: consentGate.isUpgrade
    releaseVersion: consentGate.currentReleaseVersion
    onAgreementToggled: (agreed) => consentGate.acceptsAgreement = agreed
    onContinueRequested: consentGate.continueConsent()
    onDeclineRequested: consentGate.decline()
})")
                              .arg(displayMode)
                              .toUtf8(),
                          QUrl(u"qrc:/tests/Consent.qml"_s));
        if (component.isError())
            qWarning("%s", qPrintable(component.errorString()));
        window.reset(qobject_cast<QQuickWindow *>(
            component.createWithInitialProperties({{u"consentGate"_s, QVariant::fromValue<QObject *>(gate.get())}})));
    }
    // By the item tree: a repeater's rows have no object parent to find them by.
    static QQuickItem *findItem(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *find(const QString &name) const
    {
        return findItem(window->contentItem(), name);
    }
    bool shown(const QString &name) const
    {
        auto *item = find(name);
        return item && item->isVisible();
    }
};

} // namespace

class tst_privacyconsent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
    }

    void frames_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("large screen below a menu bar") << QRect(0, 25, 1440, 875) << QRect(160, 83, 1120, 760);
        QTest::newRow("720p shrinks by height") << QRect(0, 0, 1280, 720) << QRect(157, 32, 966, 656);
        QTest::newRow("800 × 600 shrinks by width") << QRect(0, 0, 800, 600) << QRect(36, 53, 728, 494);
        QTest::newRow("tiny screen stops at a quarter") << QRect(0, 0, 100, 100) << QRect(-90, -45, 280, 190);
        QTest::newRow("second screen to the right") << QRect(1920, 0, 1920, 1080) << QRect(2320, 160, 1120, 760);
    }
    void frames()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(TindrelWelcomeWindowFit::preferredFrame(available), expected);
    }

    void restoredMainFrame_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        const QRect visible(0, 0, 1440, 900);
        QTest::newRow("too narrow") << QRect(40, 40, 800, 700) << QRect(130, 70, 1180, 760);
        QTest::newRow("too low") << QRect(40, 40, 1000, 500) << QRect(130, 70, 1180, 760);
        QTest::newRow("large enough is kept") << QRect(12, 30, 1000, 650) << QRect(12, 30, 1000, 650);
    }
    void restoredMainFrame()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        QCOMPARE(TindrelWelcomeWindowFit::restoredMainFrame(frame, QRect(0, 0, 1440, 900)), expected);
    }

    void windowIsFittedToItsScreen()
    {
        QWindow window;
        TindrelWelcomeWindowFit fit;
        fit.setWindow(&window);
        const QRect expected = TindrelWelcomeWindowFit::preferredFrame(window.screen()->availableGeometry());
        QCOMPARE(window.geometry(), expected);
        QCOMPARE(window.minimumSize(), expected.size());
        QCOMPARE(window.maximumSize(), expected.size());
    }

    void firstRunNeedsTheTick()
    {
        Consent consent;
        QVERIFY(consent.window);
        consent.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(consent.window.get()));
        QVERIFY(consent.shown(u"agreementTick"_s));
        auto *button = consent.find(u"continueButton"_s);
        QCOMPARE(button->property("title").toString(), u"Continue"_s);
        QVERIFY(!button->isEnabled());

        // Neither Return nor the window manager's close gets past the consent.
        QTest::keyClick(consent.window.get(), Qt::Key_Return);
        consent.window->close();
        QVERIFY(consent.window->isVisible());
        QVERIFY(consent.gate->needsWelcome());
        QVERIFY(!consent.defaults->contains(revisionKey));

        auto *tick = consent.find(u"agreementTick"_s);
        QTest::mouseClick(consent.window.get(), Qt::LeftButton, {},
                          tick->mapToScene(QPointF(12, tick->height() / 2)).toPoint());
        QVERIFY(consent.gate->acceptsAgreement());
        QVERIFY(button->isEnabled());
        QVERIFY(pressUntil(consent.window.get(), Qt::Key_Return, [&] { return !consent.gate->needsWelcome(); }));
        QCOMPARE(consent.defaults->integer(revisionKey).valueOr(0), 2);
        QCOMPARE(consent.defaults->text(versionKey).valueOr(QString()), u"2.3.0"_s);
        LOOP_TRY_VERIFY(!consent.window->isVisible());
        QVERIFY(!consent.declined);
    }

    void keyboardAlone()
    {
        Consent consent;
        consent.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(consent.window.get()));
        auto *tick = consent.find(u"agreementTick"_s);
        for (int presses = 0; presses < 8 && !tick->hasActiveFocus(); ++presses)
            QTest::keyClick(consent.window.get(), Qt::Key_Tab);
        QVERIFY(tick->hasActiveFocus());
        QTest::keyClick(consent.window.get(), Qt::Key_Space);
        QVERIFY(consent.gate->acceptsAgreement());
        QVERIFY(pressUntil(consent.window.get(), Qt::Key_Return, [&] { return !consent.gate->needsWelcome(); }));
    }

    void upgradeHasNoBox_data()
    {
        QTest::addColumn<QVariant>("revision");
        QTest::addColumn<bool>("hasProfile");
        QTest::newRow("new release after consent") << QVariant(2) << false;
        QTest::newRow("revision 0 with a saved profile") << QVariant() << true;
    }
    void upgradeHasNoBox()
    {
        QFETCH(QVariant, revision);
        QFETCH(bool, hasProfile);
        Consent consent(hasProfile, u"light"_s, [&](TypedDefaults &defaults) {
            if (revision.isValid())
                defaults.setInteger(revisionKey, revision.toInt());
            defaults.setText(versionKey, u"2.2"_s);
        });
        QVERIFY(consent.window);
        consent.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(consent.window.get()));
        QVERIFY(!consent.shown(u"agreementTick"_s));
        auto *button = consent.find(u"continueButton"_s);
        QCOMPARE(button->property("title").toString(), u"Agree and Continue"_s);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(consent.window.get(), Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QVERIFY(!consent.gate->needsWelcome());
        QCOMPARE(consent.defaults->integer(revisionKey).valueOr(0), 2);
        QCOMPARE(consent.defaults->text(versionKey).valueOr(QString()), u"2.3.0"_s);
    }

    void declineStoresNothing()
    {
        Consent consent;
        auto *decline = consent.find(u"declineButton"_s);
        QVERIFY(decline);
        QMetaObject::invokeMethod(decline, "clicked");
        QVERIFY(consent.declined);
        QVERIFY(consent.window->isVisible()); // up until the process ends
        QVERIFY(!consent.defaults->contains(revisionKey));
        QVERIFY(!consent.defaults->contains(versionKey));
    }

    // The consent window and its agreement name the system they run on, never another platform's
    // (its menu bar, its edition's name).
    void textsNameThisPlatform()
    {
        Consent consent;
        consent.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(consent.window.get()));
        auto *link = consent.find(u"documentLink-terms"_s);
        QVERIFY(link);
        auto *sheet = consent.window->findChild<QObject *>(u"agreementSheet"_s);
        QTest::mouseClick(consent.window.get(), Qt::LeftButton, {}, link->mapToScene(QPointF(10, link->height() / 2)).toPoint());
        LOOP_TRY_VERIFY(sheet->property("opened").toBool());
        QStringList texts;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (const QVariant text = item->property("text"); text.typeId() == QMetaType::QString && !text.toString().isEmpty())
                texts << text.toString();
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(consent.window->contentItem());
        QVERIFY(texts.contains(u"Tindrel for Linux"_s));
        QVERIFY(texts.size() > 10); // the welcome's rows as well as the agreement's
        static const QRegularExpression otherPlatform(u"\\bMac\\b|macOS|menu-bar|menu bar"_s);
        for (const QString &text : std::as_const(texts))
            QVERIFY2(!otherPlatform.match(text).hasMatch(), qPrintable(text));
    }

    void agreementSheet_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("sections");
        QTest::newRow("user agreement") << u"terms"_s << u"Tindrel User Agreement"_s << 3;
        QTest::newRow("privacy policy") << u"privacy"_s << u"Tindrel Privacy Policy"_s << 5;
    }
    void agreementSheet()
    {
        QFETCH(QString, document);
        QFETCH(QString, title);
        QFETCH(int, sections);
        Consent consent;
        consent.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(consent.window.get()));
        auto *link = consent.find(u"documentLink-"_s + document);
        QVERIFY(link);
        auto *sheet = consent.window->findChild<QObject *>(u"agreementSheet"_s);
        for (int round = 0; round < 2; ++round) { // the same link opens it again after closing
            QTest::mouseClick(consent.window.get(), Qt::LeftButton, {},
                              link->mapToScene(QPointF(10, link->height() / 2)).toPoint());
            LOOP_TRY_VERIFY(sheet->property("opened").toBool());
            QCOMPARE(consent.find(u"agreementTitle"_s)->property("text").toString(), title);
            QCOMPARE(consent.find(u"agreementSections"_s)->property("count").toInt(), sections);
            if (round == 0) {
                QTest::qWait(300); // the sheet's entrance
                QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
                QVERIFY(consent.window->grabWindow().save(
                    QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"agreement-%1.png"_s.arg(document))));
            }
            QVERIFY(pressUntil(consent.window.get(), Qt::Key_Return, [&] { return !sheet->property("opened").toBool(); }));
            LOOP_TRY_VERIFY(!sheet->property("visible").toBool());
            QVERIFY(consent.gate->needsWelcome()); // Return closed the sheet, and only that
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("upgrade");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        for (const QString &language : {u"en"_s, u"zh"_s}) {
            for (const bool upgrade : {false, true}) {
                for (const bool dark : {false, true}) {
                    const QString tag = u"%1-%2-%3"_s.arg(upgrade ? u"upgrade"_s : u"first-run"_s, language,
                                                          dark ? u"dark"_s : u"light"_s);
                    QTest::newRow(qPrintable(tag)) << upgrade << dark << language;
                }
            }
        }
    }
    void screenshots()
    {
        QFETCH(bool, upgrade);
        QFETCH(bool, dark);
        QFETCH(QString, language);
        const bool chinese = language == u"zh"_s;
        QTranslator translator;
        if (chinese) {
            QVERIFY(translator.load(QStringLiteral(TINDREL_ZH_CATALOGUE)));
            QCoreApplication::installTranslator(&translator);
        }
        g_warnings.clear();
        const auto previous = qInstallMessageHandler(recordMessage);
        {
            Consent consent(upgrade, dark ? u"dark"_s : u"light"_s);
            QVERIFY(consent.window);
            // The feature rows rise into place as they fade in: drawn at several heights on the way.
            const std::function<QQuickItem *(QQuickItem *)> firstRow = [&](QQuickItem *item) -> QQuickItem * {
                if (item->objectName() == u"featureRow"_s)
                    return item;
                for (QQuickItem *child : item->childItems())
                    if (QQuickItem *found = firstRow(child))
                        return found;
                return nullptr;
            };
            QQuickItem *row = firstRow(consent.window->contentItem());
            QVERIFY(row);
            QSet<int> heights;
            QObject::connect(consent.window.get(), &QQuickWindow::frameSwapped, row,
                             [&] { heights.insert(qRound(row->mapToScene({0, 0}).y() * 4)); });
            QVERIFY(QTest::qWaitForWindowExposed(consent.window.get()));
            LOOP_TRY_COMPARE(consent.window->findChild<QQuickItem *>(u"consentPage"_s)->property("appeared").toBool(), true);
            const qreal start = row->mapToScene({0, 0}).y();
            QTest::qWait(400); // the rows' entrance
            if (!consent.window->findChild<QQuickItem *>(u"consentPage"_s)->property("reduceMotion").toBool()) {
                QVERIFY2(heights.size() > 2, qPrintable(QString::number(heights.size())));
                QVERIFY(row->mapToScene({0, 0}).y() <= start);
            }
            const QImage image = consent.window->grabWindow();
            QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
            QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"consent-%1.png"_s.arg(QString::fromLatin1(QTest::currentDataTag())))));
            const QColor background = image.pixelColor(8, image.height() - 8);
            QVERIFY2(dark ? background.lightness() < 80 : background.lightness() > 200, qPrintable(background.name()));
        }
        qInstallMessageHandler(previous);
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(tst_privacyconsent)
#include "tst_privacyconsent.moc"
