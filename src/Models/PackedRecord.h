#pragma once

#include "Models/PackedValues.h"
#include "Models/PersistentModel.h"

#include <memory>

/**
 * The typed half of a record whose values live in a PackedValues block: getters return values
 * (copies of shared texts, not references into the block, which moves when a field comes or goes),
 * `values()` gives the plain struct, and the field write tracks changes as Record's does.
 */
template <typename Derived, typename ValuesT, typename TagsT>
class PackedRecord : public PersistentModel
{
public:
    using Values = ValuesT;
    using Tags = TagsT;
    using Packed = PackedValues<TagsT>;

    [[nodiscard]] const EntityDescriptor &entity() const override { return Derived::entityDescriptor(); }
    [[nodiscard]] QUuid recordId() const override { return m_packed.template get<typename TagsT::id>(); }
    /** Every stored value at once, as a plain copy. */
    [[nodiscard]] Values values() const { return m_packed.template toValues<Values>(); }

    /** A new record holding exactly these values (no initialiser rules applied), in no context yet. */
    [[nodiscard]] static std::unique_ptr<Derived> fromValues(Values values)
    {
        auto *record = static_cast<Derived *>(Derived::entityDescriptor().create().release());
        record->m_packed = Packed::fromValues(std::move(values));
        return std::unique_ptr<Derived>(record);
    }

protected:
    template <typename F>
    void writeField(const typename F::type &value)
    {
        if (m_packed.template equals<F>(value))
            return;
        willChange(F::index);
        m_packed.template set<F>(value);
        didChange(F::index);
    }

    [[nodiscard]] const void *valuesData() const override { return &m_packed; }
    [[nodiscard]] void *valuesData() override { return &m_packed; }
    [[nodiscard]] std::shared_ptr<void> copyValues() const override { return std::make_shared<Packed>(m_packed); }
    void restoreValues(const void *values) override { m_packed = *static_cast<const Packed *>(values); }

    Packed m_packed;
};

#define TINDREL_PACKED_RECORD_ACCESSORS(name, setter, Type, def, json)                                   \
    [[nodiscard]] Type name() const { return m_packed.get<Tags::name>(); }                         \
    void setter(const Type &value) { writeField<Tags::name>(value); }
