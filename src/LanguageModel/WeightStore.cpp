#include "LanguageModel/WeightStore.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/JsonDocument.h"

#include <filesystem>
#include <set>

namespace lm {

QuantizationConfig::Entry QuantizationConfig::forLayer(const std::string &path) const
{
    const auto it = layers.find(path);
    return it == layers.end() ? defaults : it->second;
}

namespace {

bool isSafeFileName(const std::string &name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 255)
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<WeightStore> WeightStore::open(const std::string &folder)
{
    namespace fs = std::filesystem;
    auto store = std::make_unique<WeightStore>();
    const fs::path index = fs::path(folder) / "model.safetensors.index.json";
    std::error_code ec;
    if (fs::exists(index, ec)) {
        store->m_fileNames.push_back(index.filename().string());
        const JsonDocument document = JsonDocument::fromFile(index.string());
        const auto map = document.root().object("weight_map");
        std::map<std::string, std::vector<std::string>> byFile;
        for (const auto &[tensor, file] : map.stringEntries()) {
            if (!isSafeFileName(file))
                throw Error("model.safetensors.index.json names an unsafe file for tensor " + tensor);
            byFile[file].push_back(tensor);
        }
        if (byFile.empty())
            throw Error("model.safetensors.index.json lists no tensors");
        for (const auto &[file, names] : byFile)
            store->add((fs::path(folder) / file).string(), &names);
    } else {
        const fs::path single = fs::path(folder) / "model.safetensors";
        if (!fs::exists(single, ec))
            throw Error("the folder has no model.safetensors or model.safetensors.index.json");
        store->add(single.string(), nullptr);
    }
    return store;
}

void WeightStore::add(const std::string &path, const std::vector<std::string> *only)
{
    auto file = std::make_unique<MappedFile>(path);
    const SafeTensors parsed = SafeTensors::parse(file->data(), file->size());
    const std::string fileName = std::filesystem::path(path).filename().string();
    if (only) {
        for (const auto &name : *only) {
            const auto it = parsed.tensors().find(name);
            if (it == parsed.tensors().end())
                throw Error("tensor " + name + " is missing from " + fileName);
            if (!m_tensors.emplace(name, it->second).second)
                throw Error("tensor " + name + " is stored twice");
        }
    } else {
        for (const auto &[name, view] : parsed.tensors()) {
            if (!m_tensors.emplace(name, view).second)
                throw Error("tensor " + name + " is stored twice");
        }
    }
    m_files.push_back(std::move(file));
    m_fileNames.push_back(fileName);
}

const TensorView *WeightStore::find(const std::string &name) const
{
    const auto it = m_tensors.find(name);
    return it == m_tensors.end() ? nullptr : &it->second;
}

const TensorView &WeightStore::require(const std::string &name) const
{
    if (const TensorView *view = find(name))
        return *view;
    throw Error("tensor " + name + " is missing");
}

void WeightStore::handBack(const void *begin, std::size_t size) const
{
    for (const auto &file : m_files) {
        if (file->holds(begin, size))
            file->handBack(begin, size);
    }
}

std::size_t WeightStore::mappedBytes() const
{
    std::size_t total = 0;
    for (const auto &file : m_files)
        total += file->size();
    return total;
}

std::vector<float> WeightStore::vector(const std::string &name, int64_t length) const
{
    const TensorView &view = require(name);
    if (!isFloatDType(view.dtype) || view.shape.size() != 1 || view.shape[0] != length)
        throw Error("tensor " + name + " has shape " + view.shapeText() + " of " + std::string(dtypeName(view.dtype))
                    + " where the configuration needs [" + std::to_string(length) + "] of floats");
    std::vector<float> values(static_cast<std::size_t>(length));
    for (int64_t i = 0; i < length; ++i)
        values[std::size_t(i)] = loadFloat(view.data, view.dtype, std::size_t(i));
    return values;
}

WeightMatrix WeightStore::matrix(const std::string &path, int rows, int cols,
                                 const QuantizationConfig &quantization) const
{
    const std::string weightName = path + ".weight";
    const TensorView &weight = require(weightName);
    const TensorView *scales = find(path + ".scales");
    const auto shapeError = [](const TensorView &view, const std::string &expected) {
        return Error("tensor " + view.name + " has shape " + view.shapeText() + " of "
                     + std::string(dtypeName(view.dtype)) + " where the configuration needs " + expected);
    };
    WeightMatrix m;
    m.rows = rows;
    m.cols = cols;
    if (!scales) {
        if (!isFloatDType(weight.dtype) || weight.shape != std::vector<int64_t>{rows, cols})
            throw shapeError(weight, "[" + std::to_string(rows) + ", " + std::to_string(cols) + "] of floats");
        m.dtype = weight.dtype;
        m.data = weight.data;
        m.rowBytes = std::size_t(cols) * dtypeSize(weight.dtype);
        return m;
    }
    const QuantizationConfig::Entry q = quantization.forLayer(path);
    if (!quantization.present || !q.quantized)
        throw Error("tensor " + scales->name + " is quantised but the configuration declares no quantisation for it");
    if (q.bits != 2 && q.bits != 3 && q.bits != 4 && q.bits != 6 && q.bits != 8)
        throw Error("tensor " + weightName + ": unsupported quantisation of " + std::to_string(q.bits) + " bits");
    if (q.groupSize <= 0 || q.groupSize > 4096)
        throw Error("tensor " + weightName + ": unsupported group size " + std::to_string(q.groupSize));
    if ((int64_t(cols) * q.bits) % 32 != 0)
        throw Error("tensor " + weightName + ": " + std::to_string(cols) + " columns do not fill whole words at "
                    + std::to_string(q.bits) + " bits");
    const int64_t words = int64_t(cols) * q.bits / 32;
    if (weight.dtype != DType::U32 || weight.shape != std::vector<int64_t>{rows, words})
        throw shapeError(weight, "[" + std::to_string(rows) + ", " + std::to_string(words) + "] of U32");
    const int groups = (cols + q.groupSize - 1) / q.groupSize;
    const TensorView *biases = find(path + ".biases");
    if (!biases)
        throw Error("tensor " + path + ".biases is missing");
    for (const TensorView *view : {scales, biases}) {
        if (!isFloatDType(view->dtype) || view->shape != std::vector<int64_t>{rows, groups})
            throw shapeError(*view, "[" + std::to_string(rows) + ", " + std::to_string(groups) + "] of floats");
    }
    if (scales->dtype != biases->dtype)
        throw Error("tensor " + biases->name + " differs in type from " + scales->name);
    m.quantized = true;
    m.dtype = scales->dtype;
    m.data = weight.data;
    m.scales = scales->data;
    m.biases = biases->data;
    m.bits = q.bits;
    m.groupSize = q.groupSize;
    m.groupsPerRow = groups;
    m.rowBytes = std::size_t(words) * 4;
    return m;
}

} // namespace lm
