#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "OnboardingStoreFixture.h"
#include "ManageBac/Connection/ManageBacConnectionTypes.h"
#include "ManageBac/ManageBacCourseNormalizer.h"
#include "Models/TaskType.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Onboarding/SubjectSelectionState.h"
#include "Tasks/Services/TaskServices.h"
#include "ItemKeys.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include <set>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_OnboardingPlugin)

namespace {

int distinctViewColors(const QImage &image)
{
    std::set<QRgb> colors;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colors.insert(image.pixel(x, y));
    return int(colors.size());
}


using namespace Qt::StringLiterals;

/** The shown button with this text, also inside a popup (whose items are no QObject children of the page). */
QQuickItem *findButton(QQuickItem *root, const QString &text)
{
    if (!root)
        return nullptr;
    if (root->inherits("QQuickAbstractButton") && root->property("text").toString() == text && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findButton(child, text))
            return found;
    return nullptr;
}

/** Items a Repeater made are no QObject children of their parent: walk the visual tree. */
QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findNamed(child, name))
            return found;
    return nullptr;
}

const char *pageTypes[] = {"WelcomeView", "FeatureIntroView", "UserNameEntryView", "CurriculumSelectionView",
                           "SubjectSelectionView"};

} // namespace

class tst_onboardingviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { QmlWarnings::messages().clear(); }
    void cleanup();

    void screenshots_data();
    void screenshots();
    void namedAndCurriculumPagesAreCentred_data();
    void namedAndCurriculumPagesAreCentred();
    void welcomeHandsOver();
    void returnInTheNameField();
    void connectionSheetOpensTheSchoolConnection();
    void switchingCurriculumKeepsTheImportedCourses();

private:
    QmlSceneWindow load(const QString &type, bool dark, const QString &locale, TindrelStore *store, QSize size = {900, 720});
    static QQuickItem *page(const QmlSceneWindow &view) { return view.rootObject()->findChild<QQuickItem *>(QStringLiteral("page")); }

    QDir m_renders;
    std::unique_ptr<QTranslator> m_translator;
    // No sessions: the sheet stays at its first step, which is all the subject page's road needs.
    ManageBacConnectionServices m_connection{{}};
    // The task services the subject page reads the imported courses through.
    TaskServices m_tasks{{}};
};

void tst_onboardingviews::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlWarnings::install();
    QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
    m_renders = QDir(QStringLiteral(TINDREL_RENDER_DIR));
}

void tst_onboardingviews::cleanup()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QStringList seen = QmlWarnings::take();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
}

QmlSceneWindow tst_onboardingviews::load(const QString &type, bool dark, const QString &locale, TindrelStore *store, QSize size)
{
    if (locale != u"en") {
        m_translator = std::make_unique<QTranslator>();
        if (!m_translator->load(QStringLiteral(":/i18n/tindrel_%1.qm").arg(locale)))
            qWarning() << "no catalogue for" << locale;
        QCoreApplication::installTranslator(m_translator.get());
    }
    const bool ownBackground = type == u"WelcomeView" || type == u"FeatureIntroView";
    QmlScene scene;
    scene.imports = QStringLiteral("import Tindrel.Onboarding");
    scene.body = QStringLiteral(R"(
    TindrelBackground { visible: %1 }
    %2 { objectName: "page"; anchors.fill: parent })")
                     .arg(ownBackground ? u"false" : u"true", type);
    scene.size = size;
    scene.dark = dark;
    scene.prepare = [this](QQmlEngine &engine) {
        TindrelQml::provide(engine, &m_connection);
        TindrelQml::provide(engine, &m_tasks);
    };
    scene.configure = [&](QQuickItem &root) {
        auto *shown = root.findChild<QQuickItem *>(QStringLiteral("page"));
        if (store && shown->metaObject()->indexOfProperty("store") >= 0)
            QQmlProperty::write(shown, QStringLiteral("store"), QVariant::fromValue(store));
        if (auto copy = shown->property("copy").value<QObject *>())
            copy->setProperty("localeName", locale == u"en" ? QStringLiteral("en_US") : locale);
    };
    return scene.show();
}

void tst_onboardingviews::screenshots_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("dark");
    for (const char *type : pageTypes)
        for (const char *locale : {"en", "zh_CN", "ja"})
            for (bool dark : {false, true})
                QTest::addRow("%s-%s-%s", type, locale, dark ? "dark" : "light") << type << locale << dark;
}

void tst_onboardingviews::screenshots()
{
    QFETCH(QString, type);
    QFETCH(QString, locale);
    QFETCH(bool, dark);
    OnboardingStoreFixture fixture;
    fixture.store->addCustomSubject(QStringLiteral("Astronomy"));
    auto view = load(type, dark, locale, fixture.store.get());
    QVERIFY(view);
    if (type == u"WelcomeView")
        QTRY_COMPARE(page(view)->property("lifted").toBool(), true);
    if (type == u"UserNameEntryView")
        page(view)->property("viewModel").value<QObject *>()->setProperty("nameDraft", QStringLiteral("Mei Chen"));
    // Let the reveal and the cards' springs settle before the grab.
    QTest::qWait(0);
    QTRY_VERIFY_WITH_TIMEOUT(distinctViewColors(view->grabWindow()) > 8, 3000);
    const QImage image = view->grabWindow();
    QVERIFY(image.save(m_renders.filePath(QStringLiteral("%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));
}

void tst_onboardingviews::namedAndCurriculumPagesAreCentred_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dark");
    for (const char *type : {"UserNameEntryView", "CurriculumSelectionView"})
        for (const QSize size : {QSize(1440, 900), QSize(1366, 768)})
            for (bool dark : {false, true})
                QTest::addRow("%s-%dx%d-%s", type, size.width(), size.height(), dark ? "dark" : "light") << type << size << dark;
}

// At the sizes a student's screen has, the page's content (header to the name field, or to the
// last card) stands in the middle of the room above "Continue", and no wider than a column.
void tst_onboardingviews::namedAndCurriculumPagesAreCentred()
{
    QFETCH(QString, type);
    QFETCH(QSize, size);
    QFETCH(bool, dark);
    OnboardingStoreFixture fixture;
    auto view = load(type, dark, QStringLiteral("en"), fixture.store.get(), size);
    QVERIFY(view);
    QQuickItem *root = view.rootObject()->window()->contentItem();
    auto *header = root->findChild<QQuickItem *>(QStringLiteral("header"));
    auto *button = root->findChild<QQuickItem *>(QStringLiteral("onboardingContinue"));
    QQuickItem *last = type == u"UserNameEntryView" ? root->findChild<QQuickItem *>(QStringLiteral("namePanel"))
                                                     : findNamed(root, u"curriculumCard_igcse"_s);
    QVERIFY(header && button && last);
    QTRY_VERIFY(header->height() > 0 && last->height() > 0);
    const QRectF top = header->mapRectToScene(header->boundingRect());
    const QRectF bottom = last->mapRectToScene(last->boundingRect());
    const qreal room = button->mapToScene(QPointF(0, 0)).y();
    const qreal above = top.top();
    const qreal below = room - bottom.bottom();
    // Below the content the layout's two gaps (28 each) come on top of the flexible space.
    QVERIFY2(qAbs(above - below) < 80, qPrintable(u"%1 above, %2 below"_s.arg(above).arg(below)));
    QVERIFY2(qAbs(top.center().x() - size.width() / 2.0) < 2, qPrintable(QString::number(top.center().x())));
    QVERIFY2(bottom.width() <= 600 && qAbs(bottom.center().x() - size.width() / 2.0) < 2, qPrintable(QString::number(bottom.width())));
    QVERIFY(button->width() <= 600);
    QTRY_VERIFY_WITH_TIMEOUT(distinctViewColors(view->grabWindow()) > 8, 3000);
    QVERIFY(view->grabWindow().save(m_renders.filePath(QStringLiteral("%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));
}

void tst_onboardingviews::welcomeHandsOver()
{
    auto view = load(QStringLiteral("WelcomeView"), false, QStringLiteral("en"), nullptr);
    QVERIFY(view);
    QSignalSpy completed(page(view), SIGNAL(completed()));
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 5000);
    QVERIFY(page(view)->property("textVisible").toBool());
}

void tst_onboardingviews::returnInTheNameField()
{
    OnboardingStoreFixture fixture;
    fixture.store->showFeatureIntro();
    fixture.store->showNameEntry();
    auto view = load(QStringLiteral("UserNameEntryView"), false, QStringLiteral("en"), fixture.store.get());
    QVERIFY(view);
    auto *field = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("nameField"));
    QVERIFY(field);
    QVERIFY(field->hasFocus()); // focused without a click
    typeText(field, "   ");
    sendKey(field, Qt::Key_Return);
    QCOMPARE(fixture.store->phase(), TindrelPhase::name);
    typeText(field, "Mei  Chen  ");
    sendKey(field, Qt::Key_Return);
    QCOMPARE(fixture.store->phase(), TindrelPhase::curriculum);
    QCOMPARE(fixture.store->userName(), QStringLiteral("Mei  Chen"));
}

void tst_onboardingviews::connectionSheetOpensTheSchoolConnection()
{
    OnboardingStoreFixture fixture;
    auto view = load(QStringLiteral("SubjectSelectionView"), false, QStringLiteral("en"), fixture.store.get());
    QVERIFY(view);
    QObject *state = page(view)->property("viewModel").value<QObject *>();
    QVERIFY(QMetaObject::invokeMethod(state, "importFromManageBac"));
    QTRY_VERIFY(state->property("isShowingConnectionSheet").toBool());
    QQuickItem *status = nullptr;
    QTRY_VERIFY((status = view.rootObject()->window()->contentItem()->findChild<QQuickItem *>(QStringLiteral("statusTitle"))));
    QTRY_VERIFY(status->isVisible());
    QCOMPARE(status->property("text").toString(), QStringLiteral("Preparing Connection"));
    // The page behind the sheet is dimmed, as behind the main window's sheets.
    QQuickItem *dimmer = nullptr;
    QTRY_VERIFY((dimmer = findNamed(view.rootObject()->window()->contentItem(), u"sheetDimmer"_s)) && dimmer->isVisible());
    QVERIFY(dimmer->width() >= view->width() && dimmer->property("color").value<QColor>().alphaF() > 0.2);
    const QImage image = view->grabWindow();
    QVERIFY(image.save(m_renders.filePath(QStringLiteral("SubjectSelectionView-connection-sheet.png"))));
    QQuickItem *cancel = view.rootObject()->window()->contentItem()->findChild<QQuickItem *>(QStringLiteral("cancelButton"));
    QVERIFY(cancel);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, cancel->mapToScene(cancel->boundingRect().center()).toPoint());
    QTRY_VERIFY(!state->property("isShowingConnectionSheet").toBool());
    QCOMPARE(fixture.store->phase(), TindrelPhase::welcome);
}

// The school import saved the fixture site's four courses; switching to the curriculum it suggests
// keeps every one as a subject by the name the app shows for it, also the names without a level
// that the IB catalogue does not hold, and they stay after the saved profile is read again.
void tst_onboardingviews::switchingCurriculumKeepsTheImportedCourses()
{
    OnboardingStoreFixture fixture;
    fixture.store->selectCurriculum(Curriculum::igcse);
    auto container = TindrelPersistence::makeContainer(fixture.folder.filePath(QStringLiteral("store")));
    QVERIFY(container);
    ModelContext &context = *(*container)->mainContext();
    const auto course = [&](const QString &name, bool fromSchool, bool archived) {
        ManageBacCourseRecord record;
        record.remoteIdentifier = QUuid::createUuid().toString();
        record.name = name;
        const QString shown = ManageBacCourseNormalizer::normalize(record, Curriculum::ib).displayName;
        context.insert(std::make_unique<TindrelCourse>(
            QUuid::createUuid(), shown, name, std::nullopt, std::nullopt, Curriculum::ib, QStringList(),
            fromSchool ? std::optional(ExternalTaskSource(ExternalTaskSource::manageBac)) : std::nullopt, std::nullopt,
            std::nullopt, archived, false, std::nullopt));
        return shown;
    };
    const QStringList shown{course(QStringLiteral("HS Biology (Grade 11)"), true, false),
                            course(QStringLiteral("Mathematics AA HL"), true, false),
                            course(QStringLiteral("HS Chemistry"), true, false),
                            course(QStringLiteral("History HL"), true, false)};
    QCOMPARE(shown, (QStringList{u"Biology"_s, u"Mathematics HL"_s, u"Chemistry"_s, u"History HL"_s}));
    course(QStringLiteral("Drama (old)"), true, true);
    course(QStringLiteral("My Own Course"), false, false);
    QVERIFY(context.save());
    m_tasks.setContext(&context, fixture.store.get());
    const auto forget = qScopeGuard([this] { m_tasks.setContext(nullptr); });

    fixture.store->updateUserName(QStringLiteral("Mei"));
    auto view = load(QStringLiteral("SubjectSelectionView"), false, QStringLiteral("en"), fixture.store.get());
    QVERIFY(view);
    auto *state = page(view)->property("viewModel").value<SubjectSelectionState *>();
    QVERIFY(state);
    QCOMPARE(state->services(), &m_tasks);
    state->importFromManageBac();
    state->completeImport(QStringLiteral("ib"), QStringLiteral("high"));
    QVERIFY(state->isShowingCurriculumSuggestion());
    QQuickItem *switchButton = nullptr;
    QTRY_VERIFY((switchButton = findButton(view.rootObject()->window()->contentItem(), u"Switch Curriculum · IB"_s)));
    QTRY_VERIFY(switchButton->isVisible() && switchButton->width() > 0);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, switchButton->mapToScene(switchButton->boundingRect().center()).toPoint());
    QTRY_COMPARE(fixture.store->curriculum(), Curriculum::ib);

    const auto offered = [](const TindrelStore &store) {
        return TaskType(TaskType::assignment).subjectOptions(store.curriculum(), store.selectedSubjectTitles(), {});
    };
    for (const QString &name : shown) {
        QVERIFY2(fixture.store->selectedSubjects().contains(name), qPrintable(name));
        QVERIFY2(offered(*fixture.store).contains(name), qPrintable(name)); // what New Task and Quick Create offer
    }
    // The page's picker shows the two names outside the IB catalogue as chips of their own.
    QVERIFY(state->customSubjects().contains(u"Biology"_s) && state->customSubjects().contains(u"Chemistry"_s));
    QVERIFY(!fixture.store->selectedSubjects().contains(QStringLiteral("Drama (old)")));
    QVERIFY(!fixture.store->selectedSubjects().contains(QStringLiteral("My Own Course")));

    // The next start reads the profile onboarding saved.
    QVERIFY(!fixture.saves.isEmpty());
    TindrelStorage storage;
    storage.loadProfile = [saved = fixture.saves.constLast()] { return std::optional<LearningProfile>(saved); };
    TindrelStore restarted(storage, true, fixture.defaults, [](std::chrono::milliseconds, QObject *, std::function<void()>) {});
    QCOMPARE(restarted.curriculum(), Curriculum::ib);
    for (const QString &name : shown)
        QVERIFY2(offered(restarted).contains(name), qPrintable(name));
}

TINDREL_TEST_MAIN(tst_onboardingviews)
#include "tst_onboardingviews.moc"
