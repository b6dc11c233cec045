/*
 * Converts points between world, viewport and pixel space for a perspective camera, and lists the
 * camera in the scene's RenderRegistry while it is enabled. Screen conversions only scale by the
 * pixel size and then use the viewport ones. World to viewport goes through the two matrices, but
 * the way back is worked out directly from field of view and aspect, so a change to one direction
 * must be matched in the other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;
}  // namespace

Camera* Camera::main() {
    RenderRegistry* registry = RenderRegistry::Current();
    if (!registry) return nullptr;
    Camera* tagged = nullptr;
    // The first tagged camera met is kept, even if later ones carry the tag too.
    registry->cameras.ForEach([&](Camera& c) {
        if (!tagged && c.gameObject().CompareTag("MainCamera")) tagged = &c;
    });
    return tagged ? tagged : registry->cameras.First();
}

void Camera::OnEnable() {
    gameObject().scene().Service<RenderRegistry>().cameras.Add(*this, _slot);
}

void Camera::OnDisable() {
    gameObject().scene().Service<RenderRegistry>().cameras.Remove(_slot);
}

int Camera::pixelWidth() const {
    // Width and height fall back separately, and zero or less counts as unset.
    if (_pixelWidth > 0) return _pixelWidth;
    if (auto* input = InputSystem::Current()) return input->screenWidth();
    return kReferenceWidth;
}

int Camera::pixelHeight() const {
    if (_pixelHeight > 0) return _pixelHeight;
    if (auto* input = InputSystem::Current()) return input->screenHeight();
    return kReferenceHeight;
}

void Camera::SetPixelSize(int width, int height) {
    _pixelWidth = width;
    _pixelHeight = height;
}

float Camera::aspect() const {
    const int h = pixelHeight();
    // A height of zero would divide by zero, so the target then counts as square.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The transform's scale is left out, so a scaled camera object does not stretch the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // GL looks down -Z; our cameras look down +Z.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 eye = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * eye;
    // A point level with the camera has w = 0; the tiny value keeps the division finite. Behind
    // the camera w is negative and x and y come out mirrored, so check that z is positive before
    // using them.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Eye-space point at distance z in front, whose projection lands on the viewport point.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    // With a 60 degree field of view tanHalf is about 0.577, so viewport (1, 0.5, 10) at aspect
    // 0.5625 gives local (3.25, 0, 10).
    const Vec3 local(ndcX * tanHalf * aspect() * viewport.z, ndcY * tanHalf * viewport.z, viewport.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(Vec3(screen.x / static_cast<float>(pixelWidth()),
                                     screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Vec3 origin = transform().position();
    // Any positive depth gives the same direction; depth 0 would land on the origin and leave
    // nothing to normalise.
    const Vec3 through = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, 1.0f));
    return Ray{origin, glm::normalize(through - origin)};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(Vec3(screen.x / static_cast<float>(pixelWidth()),
                                   screen.y / static_cast<float>(pixelHeight()), 0.0f));
}

}  // namespace engine
