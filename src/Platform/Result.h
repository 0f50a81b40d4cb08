#pragma once

#include <QtCore/QString>

#include <utility>
#include <variant>

/**
 * The project's error convention: an operation that can fail returns `Result<T, E>` (or
 * `Result<void, E>`), holding either its value or an error. `E` is an error text (QString, the
 * default: a description ready to log or show) or an `enum class` whose cases carry their user
 * texts. Results are returned, never thrown; `[[nodiscard]]` makes a dropped failure a warning.
 *
 *     Result<QByteArray> read(const QString &path);
 *     if (auto bytes = read(path)) use(*bytes); else logFailure(lcX, "read the file", bytes.error());
 *     return Failure{QStringLiteral("no such file")};   // converts to any Result<T, QString>
 */
template<class E>
struct Failure
{
    E error;
};
template<class E>
Failure(E) -> Failure<E>;

template<class T, class E = QString>
class [[nodiscard]] Result
{
public:
    Result(const T &value) : m_state(std::in_place_index<0>, value) {}
    Result(T &&value) : m_state(std::in_place_index<0>, std::move(value)) {}
    template<class F>
        requires std::is_constructible_v<E, F>
    Result(Failure<F> failure) : m_state(std::in_place_index<1>, E(std::move(failure.error)))
    {
    }

    [[nodiscard]] bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    /** The value; only when hasValue(). */
    [[nodiscard]] const T &value() const & { return std::get<0>(m_state); }
    [[nodiscard]] T &value() & { return std::get<0>(m_state); }
    /** On a temporary the value is moved out, so `for (x : *make())` holds no dangling reference. */
    [[nodiscard]] T value() && { return std::get<0>(std::move(m_state)); }
    [[nodiscard]] T valueOr(T fallback) const { return hasValue() ? value() : std::move(fallback); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    T operator*() && { return std::move(*this).value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    /** The error; only when !hasValue(). */
    [[nodiscard]] const E &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, E> m_state;
};

template<class E>
class [[nodiscard]] Result<void, E>
{
public:
    Result() = default;
    template<class F>
        requires std::is_constructible_v<E, F>
    Result(Failure<F> failure) : m_error(E(std::move(failure.error))), m_failed(true)
    {
    }

    [[nodiscard]] bool hasValue() const { return !m_failed; }
    explicit operator bool() const { return hasValue(); }
    [[nodiscard]] const E &error() const { return m_error; }

private:
    E m_error{};
    bool m_failed = false;
};
