#include "game/ChapterData/LevelLook.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, engine::Vec4 color) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    return material;
}

void AddBoxLook(engine::GameObject& object, engine::Vec3 size,
                const std::shared_ptr<engine::Material>& material) {
    object.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), material);
}
