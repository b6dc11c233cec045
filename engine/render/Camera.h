#pragma once
// A perspective camera looking along its transform's forward (+Z). Screen points are in pixels with
// the origin at the bottom left (the same space as input pointers); viewport points are 0..1; the z of
// a screen or viewport point is the distance in front of the camera along its forward axis.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
  public:
    /// The camera tagged "MainCamera" that is enabled in the current scene (else the first enabled
    /// camera), or nullptr. Valid for this frame only; do not store it.
    static Camera* main();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// Size of the target in pixels: an explicit size when set (the renderer sets its drawable
    /// size), else the InputSystem's screen, else the 1080x1920 reference.
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);
    float aspect() const;

    /// World to GL eye space (the Z flip is in here) and the GL projection.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// From the camera position through the screen point (z ignored); the direction is unit length.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int _slot = -1;
    int _pixelWidth = 0, _pixelHeight = 0;
};

}  // namespace engine
