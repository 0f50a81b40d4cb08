#include "Create/QuickCreatePreferences.h"
#include "Platform/TypedDefaults.h"

#include "TestMain.h"

#include <QtCore/QTemporaryDir>

namespace {

TaskReminder reminderDaysBefore(int days)
{
    TaskReminder r;
    r.timing = TaskReminderTiming::makeDaysBefore(days);
    return r;
}

TaskReminder fixedDate()
{
    TaskReminder r;
    r.timing = TaskReminderTiming::makeCustom(Date(790000000.0));
    return r;
}

QString key(const char16_t *name)
{
    return QString::fromUtf16(name);
}

} // namespace

class tst_quickcreatepreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void defaultsWhenNothingIsStored();
    void unreadableValuesReadAsDefaults_data();
    void unreadableValuesReadAsDefaults();
    void saveKeepsRelativeRemindersOnly();
    void saveReplacesEverything();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TypedDefaults> m_defaults;
};

void tst_quickcreatepreferences::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_defaults.reset();
    QFile::remove(m_dir.filePath(QStringLiteral("defaults.ini")));
    m_defaults = std::make_unique<TypedDefaults>(m_dir.filePath(QStringLiteral("defaults.ini")));
}

void tst_quickcreatepreferences::defaultsWhenNothingIsStored()
{
    const QuickCreatePreferences memory(*m_defaults);
    QCOMPARE(memory.lastSubject(), QString());
    QCOMPARE(memory.lastTaskType(), TaskType::assignment);
    QCOMPARE(memory.lastHasDeadline(), true);
    QVERIFY(memory.relativeReminders().isEmpty());
    QCOMPARE(memory.reminderSummary(), QStringLiteral("No reminders"));
}

void tst_quickcreatepreferences::unreadableValuesReadAsDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored"); // QByteArray: bytes; QString: text; bool; int
    QTest::addColumn<QString>("expected");
    QTest::newRow("type that is no raw value") << key(QuickCreatePreferences::lastTypeKey) << QVariant(u"homework"_qs) << u"assignment"_qs;
    QTest::newRow("empty type") << key(QuickCreatePreferences::lastTypeKey) << QVariant(QString()) << u"assignment"_qs;
    QTest::newRow("type stored as a number") << key(QuickCreatePreferences::lastTypeKey) << QVariant(3) << u"assignment"_qs;
    QTest::newRow("deadline switch off") << key(QuickCreatePreferences::lastHasDeadlineKey) << QVariant(false) << u"false"_qs;
    QTest::newRow("deadline switch as text") << key(QuickCreatePreferences::lastHasDeadlineKey) << QVariant(u"no"_qs) << u"true"_qs;
    QTest::newRow("reminders not JSON") << key(QuickCreatePreferences::lastRemindersKey) << QVariant(QByteArray("not json")) << u"0"_qs;
    QTest::newRow("reminders not an array of reminders") << key(QuickCreatePreferences::lastRemindersKey)
                                                         << QVariant(QByteArray(R"([{"id":1}])")) << u"0"_qs;
    QTest::newRow("reminders as text") << key(QuickCreatePreferences::lastRemindersKey) << QVariant(u"[]"_qs) << u"0"_qs;
    QTest::newRow("subject as a number") << key(QuickCreatePreferences::lastSubjectKey) << QVariant(5) << QString();
}

void tst_quickcreatepreferences::unreadableValuesReadAsDefaults()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    switch (stored.typeId()) {
    case QMetaType::QByteArray: m_defaults->setBytes(key, stored.toByteArray()); break;
    case QMetaType::QString: m_defaults->setText(key, stored.toString()); break;
    case QMetaType::Bool: m_defaults->setBoolean(key, stored.toBool()); break;
    default: m_defaults->setInteger(key, stored.toInt()); break;
    }
    const QuickCreatePreferences memory(*m_defaults);
    const QStringList read{memory.lastSubject(), memory.lastTaskType().rawValue(),
                           memory.lastHasDeadline() ? u"true"_qs : u"false"_qs,
                           QString::number(memory.relativeReminders().size())};
    QVERIFY2(read.contains(expected), qPrintable(read.join(u',')));
    if (key == QString::fromUtf16(QuickCreatePreferences::lastHasDeadlineKey)) {
        m_defaults->remove(key);
        QCOMPARE(memory.lastHasDeadline(), true);
    }
}

void tst_quickcreatepreferences::saveKeepsRelativeRemindersOnly()
{
    QuickCreatePreferences memory(*m_defaults);
    const TaskReminder twoDays = reminderDaysBefore(2);
    memory.save(u"Physics HL"_qs, TaskType::practical, {twoDays, fixedDate(), twoDays}, false);
    QCOMPARE(memory.lastSubject(), u"Physics HL"_qs);
    QCOMPARE(memory.lastTaskType(), TaskType::practical);
    QCOMPARE(memory.lastHasDeadline(), false);
    // Repeats are kept as given; only the fixed-date reminder is left out.
    QCOMPARE(memory.relativeReminders(), (QList<TaskReminder>{twoDays, twoDays}));
    QCOMPARE(memory.reminderSummary(), u"Reminders: 2"_qs);

    // Stored data holding a fixed-date reminder among relative ones reads without it.
    m_defaults->setBytes(key(QuickCreatePreferences::lastRemindersKey), *TaskReminder::encodeList({fixedDate(), twoDays}));
    QCOMPARE(memory.relativeReminders(), QList<TaskReminder>{twoDays});
    QCOMPARE(memory.reminderSummary(), u"Reminders: 1"_qs);
}

void tst_quickcreatepreferences::saveReplacesEverything()
{
    QuickCreatePreferences memory(*m_defaults);
    memory.save(u"Physics HL"_qs, TaskType::exam, {reminderDaysBefore(1)}, true);
    memory.save(u"通用"_qs, TaskType::event, {}, false);
    QCOMPARE(memory.lastSubject(), u"通用"_qs);
    QCOMPARE(memory.lastTaskType(), TaskType::event);
    QVERIFY(memory.relativeReminders().isEmpty());
    QCOMPARE(m_defaults->bytes(key(QuickCreatePreferences::lastRemindersKey)).value, std::optional<QByteArray>("[]"));

    // Another instance over the same file (another form) sees the same memory.
    TypedDefaults other(m_defaults->filePath());
    QCOMPARE(QuickCreatePreferences(other).lastTaskType(), TaskType::event);
}

TINDREL_TEST_MAIN(tst_quickcreatepreferences)
#include "tst_quickcreatepreferences.moc"
