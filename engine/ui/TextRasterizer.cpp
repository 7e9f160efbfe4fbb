/*
 * Keeps the shared rasterizer in a function-local static, built on first use; Default lends a
 * plain pointer without passing on ownership.
 */
#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {

std::shared_ptr<TextRasterizer>& Current() {
    static std::shared_ptr<TextRasterizer> current;
    return current;
}

}  // namespace

TextRasterizer* TextRasterizer::Default() { return Current().get(); }
void TextRasterizer::SetDefault(std::shared_ptr<TextRasterizer> rasterizer) { Current() = std::move(rasterizer); }

}  // namespace engine
