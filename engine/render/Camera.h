#pragma once
// A perspective camera: the view from its object's transform (looking along its forward
// axis, +z, with its up axis up). Its field of view spans the viewport's longer side: the
// height of a phone held upright, the width of a landscape window. So a lens chosen for
// an upright phone shows the same angle along a window's width instead of stretching to
// an extreme one across it (90 degrees on the height of a 16:9 window would be 121
// across). Virtual-camera rigs move the object and set the lens; game code reads
// Camera::Main() to aim input and indicators.
//
// Screen points are pixels of a viewport of the given size, origin bottom-left, y up; the
// z of WorldToScreenPoint is the distance in front of the camera (negative behind it).
//
//   const Camera* cam = Camera::Main();
//   Vec3 p = cam->WorldToScreenPoint(target, Screen::Size());
//   Ray ray = cam->ScreenPointToRay(touch, Screen::Size());
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

#include <vector>

namespace Engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; ///< unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    /// The first main camera (MainCamera(true)), in the order they were enabled, that is
    /// enabled on an active object in the current world; null when there is none. Read
    /// every frame (renderer, interface, billboards, name tags), so the cameras keep the
    /// enabled main ones in a list of their own: it costs a walk of one or two entries.
    static Camera* Main();
    /// Every enabled camera of the current world, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    /// Whether this is a main camera, the one the game is seen through: set once when the
    /// scene's camera is made; a camera that dies or is disabled leaves the main list.
    bool IsMainCamera() const { return main_; }
    void MainCamera(bool main);

    /// Field of view in degrees along the viewport's longer side (clamped to 1..179).
    float FieldOfView() const { return fieldOfView_; }
    void FieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    void NearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void FarClipPlane(float distance) { far_ = distance; }
    /// Order among cameras drawing to the same screen (higher on top).
    float Depth() const { return depth_; }
    void Depth(float depth) { depth_ = depth; }
    Rgba BackgroundColor() const { return background_; }
    void BackgroundColor(Rgba color) { background_ = color; }

    /// World to camera space (x right, y up, z forward), from the transform's position and
    /// rotation (scale ignored).
    Mat4 WorldToCameraMatrix() const;
    /// Tangents of the half angles (x across the width, y up the height) that a lens of
    /// `fovDegrees` along the longer side gives a viewport of `aspect` (width / height,
    /// > 0). A square viewport gets the lens angle both ways. ProjectionMatrix,
    /// WorldToScreenPoint, ScreenPointToRay and the virtual cameras' aim all frame
    /// through this one computation.
    static Vec2 TanHalfAngles(float fovDegrees, float aspect);
    /// This camera's half-angle tangents for a viewport of `viewport` pixels.
    Vec2 TanHalfAngles(Vec2 viewport = Screen::Size()) const;

    /// Camera space to clip space for a viewport of `aspect` (width / height) (OpenGL
    /// conventions: visible depth maps to -1..1, with +z forward in camera space).
    Mat4 ProjectionMatrix(float aspect) const;

    /// Screen position (pixels) and distance in front of the camera of a world point.
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 viewport = Screen::Size()) const;
    /// The world point at `screen` (pixels) and `distance` in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen, Vec2 viewport = Screen::Size()) const;
    /// The ray from the camera's position through a screen point.
    Ray ScreenPointToRay(Vec2 screen, Vec2 viewport = Screen::Size()) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Rgba background_{0.19f, 0.3f, 0.47f, 1.0f};
    bool main_ = false;
};

} // namespace Engine
