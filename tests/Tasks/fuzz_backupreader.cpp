// libFuzzer target: any bytes through the document reader and the validating backup reader must
// end in a value or one of the backup errors, never in a crash or a hang.

#include "Platform/Calendar.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_backupreader";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const auto document = TaskBackupDocument::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document)
        return 0;
    for (const bool allowEmpty : {false, true}) {
        auto content = TaskBackupCodec::content(document->text, allowEmpty, Calendar());
        if (content)
            (void)TaskBackupCodec::json(content->taskList(), {}, {}, {}, {}, Date(790000000.0));
    }
    return 0;
}
