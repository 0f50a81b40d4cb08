#pragma once

#include "LanguageModel/Decoder.h"
#include "LanguageModel/WeightStore.h"
#include "LanguageModel/WeightTiles.h"

#include <memory>
#include <string>

namespace lm {

/** A model folder's weights, configuration and decoder, ready to run. */
class Model
{
public:
    /**
     * Reads config.json and maps the weights of `folder`; throws Error naming the file, key or
     * tensor that is wrong, or when the weights exceed `maximumBytes`.
     */
    static std::unique_ptr<Model> load(const std::string &folder, ThreadPool &pool, Decoder::Options options,
                                       std::size_t maximumBytes);

    [[nodiscard]] Decoder &decoder() { return *m_decoder; }
    [[nodiscard]] const DecoderLayout &spec() const { return m_decoder->spec(); }
    [[nodiscard]] const WeightStore &weights() const { return *m_weights; }
    /**
     * Mapped weights plus the decoder's own buffers. The integer kernels' tiles take the place of
     * the mapped pages of the matrices they hold, which go back to the file once copied.
     */
    [[nodiscard]] std::size_t memoryBytes() const;

private:
    std::unique_ptr<WeightStore> m_weights;
    WeightTiles m_tiles;
    std::unique_ptr<Decoder> m_decoder;
};

} // namespace lm
