#pragma once

// A record's stored values in one compact block: a bit per field says whether it holds anything
// other than its declared default, bools live in a second word, and only the fields that hold
// something take room in one heap block, in field order. A task fills in a fraction of its 51
// fields, so this holds a store of 100,000 tasks in well under half of what a struct of
// `std::optional` members takes. Texts stay implicitly shared `QString`s, so reading one is a
// reference count, and a text that repeats down a column is still one buffer.

#include "Platform/Date.h"

#include <QtCore/QAnyStringView>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace PackedSlot {

template <typename T>
struct Plain
{
    using type = T;
};
template <typename T>
struct Plain<std::optional<T>>
{
    using type = T;
};

template <typename T>
inline constexpr bool isOptional = false;
template <typename T>
inline constexpr bool isOptional<std::optional<T>> = true;

/** The type a field's value is held as in the block; `void` for bools, which live in the bit word. */
template <typename T>
using Held = std::conditional_t<std::is_same_v<typename Plain<T>::type, bool>, void, typename Plain<T>::type>;

/**
 * Long texts that are read now and then (notes, descriptions) can be held as their UTF-8 bytes,
 * half the size of UTF-16 for the usual text; a record type turns it on per field. Reading such a
 * field decodes it; a lone surrogate becomes "?" as it always did on its way into the store.
 */
template <typename F>
inline constexpr bool asUtf8 = false;

/** What a field is held as: its plain type, bytes for a UTF-8 text, `void` for a bool. */
template <typename F>
using HeldOf = std::conditional_t<asUtf8<F>, QByteArray, Held<typename F::type>>;

template <typename F>
constexpr int sizeOf()
{
    if constexpr (std::is_void_v<HeldOf<F>>)
        return 0;
    else
        return int(sizeof(HeldOf<F>));
}

// The block moves its values with memcpy/memmove when a field comes or goes; Qt's containers do
// the same with these types.
static_assert(QTypeInfo<QString>::isRelocatable && QTypeInfo<QByteArray>::isRelocatable);
static_assert(sizeof(QString) == 24 && sizeof(QByteArray) == 24 && sizeof(QUuid) == 16 && sizeof(Date) == 8);

template <typename T>
inline bool sameBits(const T &a, const T &b)
{
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
    else if constexpr (std::is_same_v<T, Date>)
        return std::bit_cast<quint64>(a.secondsSinceReference()) == std::bit_cast<quint64>(b.secondsSinceReference());
    else
        return a == b;
}

/**
 * Whether a value needs room in the block: an optional when it is there, a text or bytes when not
 * null (an empty text stays an empty text), a number or identifier when it differs from the default.
 */
template <typename F>
inline bool needsRoom(const typename F::type &value)
{
    using T = typename F::type;
    if constexpr (isOptional<T>)
        return value.has_value();
    else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>)
        return !value.isNull();
    else
        return !sameBits(value, F::initial());
}

template <typename T>
inline const Held<T> &held(const T &value)
{
    if constexpr (isOptional<T>)
        return *value;
    else
        return value;
}

template <typename T>
inline Held<T> &&held(T &&value)
    requires(!std::is_lvalue_reference_v<T>)
{
    if constexpr (isOptional<T>)
        return std::move(*value);
    else
        return std::move(value);
}

/** The held form of a value that needs room. */
template <typename F, typename V>
inline decltype(auto) toHeld(V &&value)
{
    if constexpr (asUtf8<F>)
        return held(std::as_const(value)).toUtf8();
    else
        return held(std::forward<V>(value));
}

} // namespace PackedSlot

/**
 * The block of one record type. `Tags` lists the fields as types with `type`, `index`, `initial()`
 * and `member` (the field in the plain values struct), in field order, ending in `void`.
 */
template <typename Tags>
class PackedValues
{
    using All = typename Tags::all;
    static constexpr int count = int(std::tuple_size_v<All>) - 1;
    template <int I>
    using Tag = std::tuple_element_t<size_t(I), All>;

    template <int Size>
    static constexpr quint64 sizeMask()
    {
        return []<int... I>(std::integer_sequence<int, I...>) {
            return ((PackedSlot::sizeOf<Tag<I>>() == Size ? quint64(1) << I : 0) | ... | 0);
        }(std::make_integer_sequence<int, count>());
    }
    static constexpr quint64 mask8 = sizeMask<8>();
    static constexpr quint64 mask16 = sizeMask<16>();
    static constexpr quint64 mask24 = sizeMask<24>();
    static constexpr int largestBlock = 8 * std::popcount(mask8) + 16 * std::popcount(mask16) + 24 * std::popcount(mask24);
    static_assert(count <= 64 && (mask8 | mask16 | mask24) != 0);

    template <typename F>
    using Held = PackedSlot::HeldOf<F>;
    template <typename F>
    static constexpr bool isBool = std::is_void_v<Held<F>>;
    template <typename F>
    static constexpr bool isShared = std::is_same_v<Held<F>, QString> || std::is_same_v<Held<F>, QByteArray>;

public:
    PackedValues() : m_bits(initialBits()) {}
    PackedValues(const PackedValues &other) : m_present(other.m_present), m_bits(other.m_bits)
    {
        copyBlock(other);
    }
    PackedValues(PackedValues &&other) noexcept
        : m_present(std::exchange(other.m_present, 0)), m_bits(std::exchange(other.m_bits, initialBits())),
          m_block(std::exchange(other.m_block, nullptr))
    {
    }
    PackedValues &operator=(const PackedValues &other)
    {
        if (this != &other) {
            PackedValues copy(other);
            swap(copy);
        }
        return *this;
    }
    PackedValues &operator=(PackedValues &&other) noexcept
    {
        PackedValues moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~PackedValues() { clearBlock(); }

    void swap(PackedValues &other) noexcept
    {
        std::swap(m_present, other.m_present);
        std::swap(m_bits, other.m_bits);
        std::swap(m_block, other.m_block);
    }

    template <typename F>
    [[nodiscard]] typename F::type get() const
    {
        using T = typename F::type;
        if constexpr (isBool<F>) {
            const bool value = (m_bits >> F::index) & 1;
            if constexpr (PackedSlot::isOptional<T>)
                return has<F>() ? T(value) : T();
            else
                return value;
        } else {
            if (!has<F>())
                return F::initial();
            if constexpr (PackedSlot::asUtf8<F>)
                return T(QString::fromUtf8(slot<F>()));
            else
                return T(slot<F>());
        }
    }

    /** The held form of a field that holds something, or null (the UTF-8 bytes of such a text). */
    template <typename F>
    [[nodiscard]] const Held<F> *heldValue() const
    {
        return has<F>() ? &slot<F>() : nullptr;
    }

    /** Whether the field holds something other than its default (for an optional: a value). */
    template <typename F>
    [[nodiscard]] bool has() const
    {
        return (m_present >> F::index) & 1;
    }

    /** Whether the field holds a value equal to `value`, as the value type's == says. */
    template <typename F>
    [[nodiscard]] bool equals(const typename F::type &value) const
    {
        if constexpr (isBool<F>) {
            return get<F>() == value;
        } else {
            const bool held = has<F>();
            if (held != PackedSlot::needsRoom<F>(value))
                return get<F>() == value; // a null text equals an empty one
            if (!held)
                return true;
            if constexpr (PackedSlot::asUtf8<F>)
                return QAnyStringView::equal(slot<F>(), PackedSlot::held(value));
            else
                return slot<F>() == PackedSlot::held(value);
        }
    }

    template <typename F>
    [[nodiscard]] bool sameField(const PackedValues &other) const
    {
        if constexpr (isBool<F>) {
            return get<F>() == other.get<F>();
        } else {
            if (has<F>() && other.has<F>())
                return slot<F>() == other.slot<F>();
            return get<F>() == other.get<F>();
        }
    }

    template <typename F, typename V>
    void set(V &&value)
    {
        using T = typename F::type;
        if constexpr (isBool<F>) {
            const T typed(std::forward<V>(value));
            bool bit;
            if constexpr (PackedSlot::isOptional<T>) {
                setPresent(F::index, typed.has_value());
                bit = typed.value_or(false);
            } else {
                bit = typed;
            }
            m_bits = bit ? m_bits | (quint64(1) << F::index) : m_bits & ~(quint64(1) << F::index);
        } else {
            using H = Held<F>;
            const bool wanted = PackedSlot::needsRoom<F>(value);
            const bool held = has<F>();
            if (wanted && held) {
                slot<F>() = PackedSlot::toHeld<F>(std::forward<V>(value));
            } else if (wanted) {
                void *at = openRoom(F::index, int(sizeof(H)));
                new (at) H(PackedSlot::toHeld<F>(std::forward<V>(value)));
            } else if (held) {
                slot<F>().~H();
                closeRoom(F::index, int(sizeof(H)));
            }
        }
    }

    /** Fills a block in field order, then hands it over whole: one allocation per record read. */
    class Builder
    {
    public:
        template <typename F, typename V>
        void add(V &&value)
        {
            using T = typename F::type;
            if constexpr (isBool<F>) {
                const T typed(std::forward<V>(value));
                bool bit;
                if constexpr (PackedSlot::isOptional<T>) {
                    if (typed)
                        m_present |= quint64(1) << F::index;
                    bit = typed.value_or(false);
                } else {
                    bit = typed;
                }
                m_bits = bit ? m_bits | (quint64(1) << F::index) : m_bits & ~(quint64(1) << F::index);
            } else {
                using H = Held<F>;
                if (!PackedSlot::needsRoom<F>(value))
                    return;
                new (m_buffer + m_used) H(PackedSlot::toHeld<F>(std::forward<V>(value)));
                m_used += int(sizeof(H));
                m_present |= quint64(1) << F::index;
            }
        }
        /** A text held as UTF-8, straight from its bytes. */
        template <typename F>
        void addUtf8(const char *utf8, qsizetype size)
        {
            static_assert(PackedSlot::asUtf8<F>);
            new (m_buffer + m_used) QByteArray(utf8, size);
            m_used += int(sizeof(QByteArray));
            m_present |= quint64(1) << F::index;
        }

        /** Replaces everything `into` held. */
        void finish(PackedValues &into)
        {
            PackedValues made;
            made.m_present = m_present;
            made.m_bits = m_bits;
            if (m_used > 0) {
                made.m_block = static_cast<char *>(std::malloc(size_t(m_used)));
                if (!made.m_block)
                    throw std::bad_alloc();
                std::memcpy(made.m_block, m_buffer, size_t(m_used));
            }
            m_used = 0;
            m_present = 0;
            into.swap(made);
        }

        ~Builder()
        {
            // Only reached with values still in the buffer when a read was abandoned.
            if (m_used > 0) {
                PackedValues leftover;
                leftover.m_present = m_present;
                leftover.m_block = m_buffer;
                leftover.destroySlots();
                leftover.m_block = nullptr;
            }
        }

    private:
        alignas(8) char m_buffer[largestBlock];
        int m_used = 0;
        quint64 m_present = 0;
        quint64 m_bits = initialBits();
    };

    /** The block of a plain values struct. */
    template <typename Values>
    [[nodiscard]] static PackedValues fromValues(Values values)
    {
        Builder builder;
        [&]<int... I>(std::integer_sequence<int, I...>) {
            (builder.template add<Tag<I>>(std::move(values.*(Tag<I>::member))), ...);
        }(std::make_integer_sequence<int, count>());
        PackedValues packed;
        builder.finish(packed);
        return packed;
    }

    /** Every value as a plain struct. */
    template <typename Values>
    [[nodiscard]] Values toValues() const
    {
        Values values;
        [&]<int... I>(std::integer_sequence<int, I...>) {
            ((values.*(Tag<I>::member) = get<Tag<I>>()), ...);
        }(std::make_integer_sequence<int, count>());
        return values;
    }

    /** The bytes the block takes on the heap (without the allocator's own). */
    [[nodiscard]] int blockSize() const { return offsetBelow(64); }

private:
    static quint64 initialBits()
    {
        return []<int... I>(std::integer_sequence<int, I...>) {
            quint64 bits = 0;
            ((bits |= initialBit<Tag<I>>()), ...);
            return bits;
        }(std::make_integer_sequence<int, count>());
    }
    template <typename F>
    static quint64 initialBit()
    {
        if constexpr (isBool<F> && !PackedSlot::isOptional<typename F::type>)
            return F::initial() ? quint64(1) << F::index : 0;
        else
            return 0;
    }

    // Every field read counts the bits below it: without the processor's own instruction (not part
    // of the baseline x86-64 the build targets) std::popcount is a library call per count.
    static constexpr int bitCount(quint64 v)
    {
#if defined(__POPCNT__)
        return std::popcount(v);
#else
        v = v - ((v >> 1) & 0x5555555555555555ull);
        v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
        v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0full;
        return int((v * 0x0101010101010101ull) >> 56);
#endif
    }

    [[nodiscard]] int offsetBelow(int index) const
    {
        const quint64 below = index >= 64 ? m_present : m_present & ((quint64(1) << index) - 1);
        return 8 * bitCount(below & mask8) + 16 * bitCount(below & mask16) + 24 * bitCount(below & mask24);
    }

    template <typename F>
    [[nodiscard]] Held<F> &slot() const
    {
        return *std::launder(reinterpret_cast<Held<F> *>(m_block + offsetBelow(F::index)));
    }

    void setPresent(int index, bool present)
    {
        m_present = present ? m_present | (quint64(1) << index) : m_present & ~(quint64(1) << index);
    }

    /** Makes room for a field that comes to hold a value; returns where it goes. */
    void *openRoom(int index, int size)
    {
        const int total = blockSize();
        const int at = offsetBelow(index);
        char *grown = static_cast<char *>(std::realloc(m_block, size_t(total + size)));
        if (!grown)
            throw std::bad_alloc();
        m_block = grown;
        std::memmove(m_block + at + size, m_block + at, size_t(total - at));
        setPresent(index, true);
        return m_block + at;
    }

    /** Closes the room of a field whose value was destroyed. */
    void closeRoom(int index, int size)
    {
        const int at = offsetBelow(index);
        const int total = blockSize();
        std::memmove(m_block + at, m_block + at + size, size_t(total - at - size));
        setPresent(index, false);
        if (total == size) {
            std::free(m_block);
            m_block = nullptr;
        } else if (char *shrunk = static_cast<char *>(std::realloc(m_block, size_t(total - size)))) {
            m_block = shrunk;
        }
    }

    void copyBlock(const PackedValues &other)
    {
        const int size = other.blockSize();
        if (size == 0)
            return;
        m_block = static_cast<char *>(std::malloc(size_t(size)));
        if (!m_block)
            throw std::bad_alloc();
        std::memcpy(m_block, other.m_block, size_t(size));
        // The bitwise copies of texts and bytes take their own references.
        [&]<int... I>(std::integer_sequence<int, I...>) { (copySlot<Tag<I>>(other), ...); }(
            std::make_integer_sequence<int, count>());
    }
    template <typename F>
    void copySlot(const PackedValues &other)
    {
        if constexpr (isShared<F>) {
            if (has<F>())
                new (&slot<F>()) Held<F>(other.slot<F>());
        }
    }

    void destroySlots()
    {
        [&]<int... I>(std::integer_sequence<int, I...>) { (destroySlot<Tag<I>>(), ...); }(
            std::make_integer_sequence<int, count>());
    }
    template <typename F>
    void destroySlot()
    {
        if constexpr (isShared<F>) {
            using H = Held<F>;
            if (has<F>())
                slot<F>().~H();
        }
    }

    void clearBlock()
    {
        if (m_block) {
            destroySlots();
            std::free(m_block);
            m_block = nullptr;
        }
        m_present = 0;
    }

    quint64 m_present = 0;
    quint64 m_bits = 0;
    char *m_block = nullptr;
};

/**
 * Declares `<Type>Tags`: one type per field of a field list (see PackedValues), after the plain
 * `<Type>Values` and `<Type>Fields` of TINDREL_DECLARE_RECORD_VALUES.
 */
#define TINDREL_PACKED_TAG(name, setter, Type, def, json)                                           \
    struct name                                                                                    \
    {                                                                                              \
        using type = Type;                                                                         \
        static constexpr int index = Fields::name;                                                 \
        static constexpr auto member = &Values::name;                                              \
        static type initial() { return def; }                                                      \
    };
#define TINDREL_PACKED_TAG_NAME(name, setter, Type, def, json) name,
#define TINDREL_DECLARE_PACKED_TAGS(Type, FIELDS)                                                  \
    struct Type##Tags                                                                              \
    {                                                                                              \
        using Fields = Type##Fields;                                                               \
        using Values = Type##Values;                                                               \
        FIELDS(TINDREL_PACKED_TAG)                                                                 \
        using all = std::tuple<FIELDS(TINDREL_PACKED_TAG_NAME) void>;                              \
    };
