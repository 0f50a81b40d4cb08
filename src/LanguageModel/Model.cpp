#include "LanguageModel/Model.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/ModelFamily.h"

#include <filesystem>

namespace lm {

std::unique_ptr<Model> Model::load(const std::string &folder, ThreadPool &pool, Decoder::Options options,
                                   std::size_t maximumBytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Error("the model folder " + folder + " cannot be read");
    const JsonDocument config = JsonDocument::fromFile((fs::path(folder) / "config.json").string(), 16u << 20);
    const JsonValue root = config.root();
    if (!root.isObject())
        throw Error("config.json is not an object");
    const ModelFamily &family = familyFor(root);
    auto model = std::unique_ptr<Model>(new Model);
    model->m_weights = WeightStore::open(folder);
    if (model->m_weights->mappedBytes() > maximumBytes)
        throw Error("the model's weights (" + std::to_string(model->m_weights->mappedBytes())
                    + " bytes) exceed the memory the runtime may use (" + std::to_string(maximumBytes) + " bytes)");
    DecoderLayout spec = family.build(root, *model->m_weights);
    model->m_decoder = std::make_unique<Decoder>(std::move(spec), pool, options);
    return model;
}

std::size_t Model::memoryBytes() const
{
    return m_weights->mappedBytes() + m_decoder->scratchBytes();
}

} // namespace lm
