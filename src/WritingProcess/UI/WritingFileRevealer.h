#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

/**
 * Shows exported files in the desktop's file manager (its FileManager1 D-Bus service, with the
 * files selected) and opens them with their default application. Where no file manager offers
 * that service, the folder itself is opened. Files are handed over as URLs, never through a shell.
 */
class WritingFileRevealer : public QObject
{
    Q_OBJECT

public:
    /** Opens a URL with the desktop's default application (the portal or xdg-open, through Qt). */
    using Opener = std::function<bool(const QUrl &)>;
    explicit WritingFileRevealer(QObject *parent = nullptr);
    WritingFileRevealer(Opener opener, QObject *parent = nullptr);

    Q_INVOKABLE void showItems(const QStringList &paths);
    Q_INVOKABLE void open(const QString &path);

Q_SIGNALS:
    /** The file manager answered, or the folder fallback ran; tests wait on it. */
    void shown(bool throughFileManager);

private:
    void openFolder(const QStringList &paths);

    Opener m_open;
};
