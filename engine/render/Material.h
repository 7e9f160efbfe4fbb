#pragma once
// How a surface looks: a colour, a main picture and further named texture slots, each with an
// offset and a scale. Materials are shared: every renderer holding the same material changes
// with it. The sequin look reads "_MainTex" (the picture, mapped across the whole surface) and
// "_PaintTex" (the glitter layer, moved by its offset); a slot without a texture uses the
// renderer's own default for it.
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material {
public:
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kPaintTex = "_PaintTex";

    explicit Material(std::string name = {}, glm::vec4 color = glm::vec4(1));

    std::string name;
    glm::vec4 color{1};  // red, green, blue, alpha in 0…1

    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }

    std::shared_ptr<Texture> GetTexture(std::string_view slot) const;
    void SetTexture(std::string_view slot, std::shared_ptr<Texture> texture);
    glm::vec2 GetTextureOffset(std::string_view slot) const;
    void SetTextureOffset(std::string_view slot, glm::vec2 offset);
    glm::vec2 GetTextureScale(std::string_view slot) const;
    void SetTextureScale(std::string_view slot, glm::vec2 scale);

private:
    struct Slot {
        std::string name;
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0};
        glm::vec2 scale{1};
    };
    const Slot* Find(std::string_view slot) const;
    Slot& FindOrAdd(std::string_view slot);

    // A handful of slots at most: a linear search beats a map and allocates nothing per frame.
    std::vector<Slot> slots_;
};

}  // namespace engine
