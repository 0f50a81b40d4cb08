#include "StoreFixture.h"

#include "Models/TindrelTask.h"
#include "TestMain.h"

#include <QtCore/QRandomGenerator>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Two values of each stored type besides its default: a field can come, change and go.
template <typename T>
struct PackedSample;
template <>
struct PackedSample<QUuid>
{
    static QUuid make(int i) { return QUuid(uint(i + 1), 2, 3, 4, 5, 6, 7, 8, 9, 10, 11); }
};
template <>
struct PackedSample<QString>
{
    // Empty is a value of its own (not the null default), and non-ASCII text must survive UTF-8.
    static QString make(int i) { return i % 3 == 2 ? u""_s : u"text %1 “通用” ✓"_s.arg(i); }
};
template <>
struct PackedSample<QByteArray>
{
    static QByteArray make(int i) { return QByteArray("b\0n", 3) + QByteArray::number(i); }
};
template <>
struct PackedSample<bool>
{
    static bool make(int i) { return i % 2 == 0; }
};
template <>
struct PackedSample<qint64>
{
    static qint64 make(int i) { return (qint64(1) << 40) + i; }
};
template <>
struct PackedSample<double>
{
    static double make(int i) { return i + 0.125; }
};
template <>
struct PackedSample<Date>
{
    static Date make(int i) { return Date(800000000.5 + i); }
};
template <typename T>
struct PackedSample<std::optional<T>>
{
    static std::optional<T> make(int i) { return i % 4 == 3 ? std::nullopt : std::optional<T>(PackedSample<T>::make(i)); }
};

/** One random write to one field, on the record and on a plain copy of what it should hold. */
using Write = std::function<void(TindrelTask &, TindrelTaskValues &, int)>;

#define TINDREL_PACKED_WRITE(name, setter, Type, def, json)                                        \
    [](TindrelTask &task, TindrelTaskValues &expected, int i) {                                    \
        const Type value = i % 5 == 0 ? []() -> Type { return def; }() : PackedSample<Type>::make(i);                   \
        task.setter(value);                                                                        \
        if (!(expected.name == value))                                                             \
            expected.name = value;                                                                 \
    },
#define TINDREL_PACKED_CHECK(name, setter, Type, def, json)                                        \
    if (!(task.name() == expected.name))                                                           \
        return QStringLiteral(#name);

QString firstDifference(const TindrelTask &task, const TindrelTaskValues &expected)
{
    TINDREL_TASK_FIELDS(TINDREL_PACKED_CHECK)
    return QString();
}

} // namespace

class tst_packedvalues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fields that come, change and go in any order leave every other field as it was: in memory,
    // through a save and a second read, and back after a rollback.
    void fieldsComeAndGoWithoutDisturbingOthers()
    {
        StoreFixture store;
        auto container = store.open();
        QVERIFY(container);
        ModelContext *context = container->mainContext();
        TindrelTask *task = context->insert(makeTask(u"t"_s));
        TindrelTaskValues expected = task->values();
        const std::vector<Write> writes{TINDREL_TASK_FIELDS(TINDREL_PACKED_WRITE)};
        QRandomGenerator random(28);
        for (int step = 0; step < 600; ++step) {
            const size_t field = random.bounded(quint32(writes.size() - 1)) + 1; // the identifier stays
            writes[field](*task, expected, int(random.bounded(12u)));
            QVERIFY2(firstDifference(*task, expected).isEmpty(),
                     qPrintable(u"step %1: %2"_s.arg(step).arg(firstDifference(*task, expected))));
        }
        QVERIFY(context->save());

        auto second = store.open();
        const auto read = second->mainContext()->fetch<TindrelTask>();
        QVERIFY(read && read->size() == 1);
        QCOMPARE(firstDifference(*read->front(), expected), QString());

        const TindrelTaskValues saved = expected;
        for (int step = 0; step < 60; ++step)
            writes[random.bounded(quint32(writes.size() - 1)) + 1](*task, expected, int(random.bounded(12u)));
        context->rollback();
        QCOMPARE(firstDifference(*task, saved), QString());
        QVERIFY(!task->hasUnsavedChanges());
    }

    // A write of the value a field already holds is no change, a null text and an empty one
    // counting as the same text, as they always have.
    void sameValueIsNoChange()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        TindrelTask *task = context->insert(makeTask(u"t"_s));
        task->setDetail(u"détail"_s);
        task->setNotes(QString());
        QVERIFY(context->save());
        task->setDetail(u"détail"_s);
        task->setNotes(u""_s);
        task->setTitle(u"t"_s);
        QVERIFY(!task->hasUnsavedChanges());
        task->setDetail(std::nullopt);
        QVERIFY(task->isFieldChanged(TindrelTask::Fields::detail));
        QCOMPARE(task->detail(), std::nullopt);
    }
};

TINDREL_TEST_MAIN(tst_packedvalues)
#include "tst_packedvalues.moc"
