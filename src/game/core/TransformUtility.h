// World positions to local points of interface rectangles, through cameras: the reward and medal
// flights and the tutorial overlay aim at interface targets with these.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace brindle {

class Camera;
class Canvas;
class Node;

class TransformUtility {
public:
    // Into the rectangle of the game's main canvas, with its camera.
    static Vec2 WorldToScreenPoints(Vec3 world);
    // Projects with `camera`, then into `otherRect` with the same camera; zero when that fails.
    static Vec2 WorldToScreenPoints(const Camera* camera, const Node& otherRect, Vec3 world);
    static Vec2 WorldToScreenPoints(const Canvas& canvas, Vec3 world);
    static Vec2 WorldToScreenPointsDiffrentCamera(const Camera* camera, const Camera* toCamera, const Node& otherRect, Vec3 world);
    // The camera of the game's main canvas (null when it is drawn as an overlay).
    static const Camera* UICamera();
};

// SHA-1 digests as 40 lower-case hexadecimal digits: names the files of the web image cache.
class CryptoUtils {
public:
    static std::string Sha1(std::string_view bytesOrText);
};

} // namespace brindle
