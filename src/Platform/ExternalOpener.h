#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <chrono>
#include <functional>

/**
 * Hands a file, folder or web address to the desktop's default application (xdg-open) and tells
 * whether one took it: a desktop without xdg-open, or one where it finds no application, is a
 * failure the caller shows, never a silent no-op. The address is one argument of the program,
 * never a shell's text.
 */
class ExternalOpener : public QObject
{
    Q_OBJECT

public:
    /** Called once, on the opener's thread: false when nothing opened the address. */
    using Done = std::function<void(bool opened)>;

    explicit ExternalOpener(QObject *parent = nullptr);
    /**
     * `program` is looked up on PATH unless it is a path; one still running after `settle` has
     * handed the address on (some desktops' xdg-open waits until the application closes).
     */
    ExternalOpener(QString program, std::chrono::milliseconds settle, QObject *parent = nullptr);
    ~ExternalOpener() override;

    void open(const QUrl &url, Done done);

private:
    QString m_program;
    std::chrono::milliseconds m_settle;
};
