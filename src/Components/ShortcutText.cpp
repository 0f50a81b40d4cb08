#include "Components/ShortcutText.h"

#include <QtGui/QKeySequence>

QString ShortcutText::of(const QVariant &shortcut) const
{
    if (!shortcut.isValid() || shortcut.isNull())
        return {};
    QKeySequence sequence;
    if (shortcut.typeId() == QMetaType::QString)
        sequence = QKeySequence(shortcut.toString());
    else if (shortcut.canConvert<int>())
        sequence = QKeySequence(QKeySequence::StandardKey(shortcut.toInt()));
    else
        sequence = shortcut.value<QKeySequence>();
    return sequence.toString(QKeySequence::NativeText);
}

#include "moc_ShortcutText.cpp"
