#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ExternalOpener;

/**
 * Shows exported files in the desktop's file manager (its FileManager1 D-Bus service, with the
 * files selected) and opens them with their default application. Where no file manager offers
 * that service, the folder itself is opened. Files are handed over as URLs, never through a shell,
 * and the caller learns when nothing opened them.
 */
class WritingFileRevealer : public QObject
{
    Q_OBJECT

public:
    /** Told once whether something showed or opened the files. */
    using Done = std::function<void(bool opened)>;
    /** Opens a URL with the desktop's default application and says whether one took it. */
    using Opener = std::function<void(const QUrl &, Done)>;
    /** Opens through `opener` (xdg-open), one of its own when none is given. */
    explicit WritingFileRevealer(ExternalOpener *opener = nullptr, QObject *parent = nullptr);
    explicit WritingFileRevealer(Opener opener, QObject *parent = nullptr);

    void showItems(const QStringList &paths, Done done = {});
    void open(const QString &path, Done done = {});

Q_SIGNALS:
    /** The file manager answered, or the folder fallback ran; tests wait on it. */
    void shown(bool throughFileManager);

private:
    void openFolder(const QStringList &paths, Done done);

    Opener m_open;
};
