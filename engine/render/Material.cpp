/*
 * Stores a material's textures with their offsets and scales in slots found by name. Reading an
 * unknown slot returns defaults and adds nothing; the setters create the slot on first use.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name_, glm::vec4 color_) : name(std::move(name_)), color(color_) {
    // Room for the two named slots; more still fit, at the cost of a reallocation.
    slots_.reserve(2);
}

const Material::Slot* Material::Find(std::string_view slot) const {
    for (const Slot& s : slots_)
        if (s.name == slot) return &s;
    return nullptr;
}

// The reference holds only until the next slot is added, which may move the vector.
Material::Slot& Material::FindOrAdd(std::string_view slot) {
    for (Slot& s : slots_)
        if (s.name == slot) return s;
    // These defaults match what the getters return for a missing slot, so setting one property
    // leaves the others reading as before.
    slots_.push_back(Slot{std::string(slot), nullptr, glm::vec2(0), glm::vec2(1)});
    return slots_.back();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view slot) const {
    const Slot* s = Find(slot);
    return s ? s->texture : nullptr;
}

void Material::SetTexture(std::string_view slot, std::shared_ptr<Texture> texture) {
    FindOrAdd(slot).texture = std::move(texture);
}

glm::vec2 Material::GetTextureOffset(std::string_view slot) const {
    const Slot* s = Find(slot);
    return s ? s->offset : glm::vec2(0);
}

void Material::SetTextureOffset(std::string_view slot, glm::vec2 offset) { FindOrAdd(slot).offset = offset; }

glm::vec2 Material::GetTextureScale(std::string_view slot) const {
    const Slot* s = Find(slot);
    return s ? s->scale : glm::vec2(1);
}

void Material::SetTextureScale(std::string_view slot, glm::vec2 scale) { FindOrAdd(slot).scale = scale; }

}  // namespace engine
