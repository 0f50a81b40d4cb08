#pragma once

#include <QtCore/QString>

/** What one model is doing. */
struct LocalAIModelState
{
    enum class Kind { downloading, failed, notInstalled, paused, verifying, installed, updateAvailable };

    Kind kind = Kind::notInstalled;
    /** Bytes of the whole manifest, while downloading. */
    qint64 completed = 0;
    qint64 total = 0;
    /** The failure's text. */
    QString message;

    static LocalAIModelState downloading(qint64 completed, qint64 total) { return {Kind::downloading, completed, total, {}}; }
    static LocalAIModelState failed(QString message) { return {Kind::failed, 0, 0, std::move(message)}; }
    static LocalAIModelState of(Kind kind) { return {kind, 0, 0, {}}; }

    [[nodiscard]] bool isBusy() const { return kind == Kind::downloading || kind == Kind::verifying; }

    friend bool operator==(const LocalAIModelState &, const LocalAIModelState &) = default;
};
