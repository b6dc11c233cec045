/*
 * Lists a text in its scene's RenderRegistry while it is enabled; `_slot` identifies the entry
 * that OnDisable takes out.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void TextMesh::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().textMeshes.Add(*this, _slot);
}

void TextMesh::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().textMeshes.Remove(_slot);
}

}  // namespace engine
