#pragma once

#include <QtCore/QString>

#include <utility>
#include <variant>

/** Why the object store failed; `description()` is the text shown to the user. */
struct StoreError
{
    enum class Code {
        /** The legacy store could not be read as a database (the platform's code 259). */
        fileReadCorruptFile,
        /** The temporary copy of the legacy store could not be created (the platform's code 512). */
        fileWriteUnknown,
        /** A folder or file operation failed; `message` says which and where. */
        fileSystem,
        /** SQLite refused to open, read or write the store; `message` carries its words. */
        database,
    };

    Code code = Code::database;
    /** The detail that follows the case's own text, such as SQLite's message and the path. */
    QString message;

    [[nodiscard]] static StoreError corruptFile() { return {Code::fileReadCorruptFile, {}}; }
    [[nodiscard]] static StoreError fileWriteFailed() { return {Code::fileWriteUnknown, {}}; }

    /** The platform's numeric code of the two legacy-adoption errors, 0 for the others. */
    [[nodiscard]] int platformCode() const;
    /** The case's own text, localised. */
    [[nodiscard]] QString title() const;
    /** The case's text followed by the detail, as one sentence for alerts and logs. */
    [[nodiscard]] QString description() const;
};

/** A value or the store error that stopped it. */
template <typename T>
class StoreResult
{
public:
    StoreResult(T value) : m_state(std::move(value)) {}
    StoreResult(StoreError error) : m_state(std::move(error)) {}

    [[nodiscard]] bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }
    [[nodiscard]] T &value() { return std::get<0>(m_state); }
    [[nodiscard]] const T &value() const { return std::get<0>(m_state); }
    [[nodiscard]] T &operator*() { return value(); }
    [[nodiscard]] T *operator->() { return &value(); }
    [[nodiscard]] const StoreError &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, StoreError> m_state;
};

/** The outcome of an operation with no value: success, or the error. */
template <>
class StoreResult<void>
{
public:
    StoreResult() = default;
    StoreResult(StoreError error) : m_error(std::move(error)), m_failed(true) {}

    [[nodiscard]] bool hasValue() const { return !m_failed; }
    explicit operator bool() const { return hasValue(); }
    [[nodiscard]] const StoreError &error() const { return m_error; }

private:
    StoreError m_error;
    bool m_failed = false;
};
