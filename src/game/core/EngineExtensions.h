// Helpers over scene nodes and small collections: copies made as children, clearing a list's
// children before refilling it, per-axis placement, search by name, an approach-per-second step,
// colour texts and a Unix-time conversion.
#pragma once

#include "engine/io/Template.h"
#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class EngineExtensions {
public:
    // A copy of the template at the parent's world position and rotation, made its child, then
    // given the template's local scale and position.
    static Node* InstantiateAsChild(Node& parent, const std::shared_ptr<const Template>& prefab);
    // Detaches every child at once; their destruction follows at the end of the frame.
    static void DestroyAllChildren(Node& trans);
    static void DestroyAllChildrenImmediate(Node& trans);

    static void SetPositionX(Node& t, float v);
    static void SetPositionY(Node& t, float v);
    static void SetPositionZ(Node& t, float v);
    static void SetLocalPositionX(Node& t, float v);
    static void SetLocalPositionY(Node& t, float v);
    static void SetLocalPositionZ(Node& t, float v);
    static void AddLocalPositionX(Node& t, float v);
    static void AddLocalPositionY(Node& t, float v);
    static void AddLocalPositionZ(Node& t, float v);
    static void SetLocalScaleX(Node& t, float v);
    static void SetLocalScaleY(Node& t, float v);
    static void SetLocalScaleZ(Node& t, float v);

    // `obj` itself or the first node below it, inactive ones included, depth first, named `name`.
    static Node* FindInChildren(Node& obj, std::string_view name);
    static void SetParentActive(Node& trans, bool value);

    static float TickTowards(float val, float target, float perSecond) { return TickTowards(val, target, perSecond, perSecond); }
    static float TickTowards(float val, float target, float perSecondUp, float perSecondDown);

    // "[FF0000]" for pure red; alpha is not written.
    static std::string ToHexString(const Color& color);
    // From "RRGGBB" (no leading #); alpha 1.
    static Color HexToColor(std::string_view hex);
    // Whole seconds from 1970-01-01 to the date-time's fields (no zone conversion).
    static uint32_t UnixTimestamp(const LocalDateTime& dateTime);

    template <class T> static std::vector<T> Copy(const std::vector<T>& list) { return list; }
    template <class T> static T Find(const std::vector<T>& array, const std::function<bool(const T&)>& pred) {
        for (const T& v : array)
            if (pred(v)) return v;
        return T{};
    }
    template <class T> static std::vector<T> FindAll(const std::vector<T>& array, const std::function<bool(const T&)>& pred) {
        std::vector<T> out;
        for (const T& v : array)
            if (pred(v)) out.push_back(v);
        return out;
    }
    template <class T> static std::vector<int> FindIndexes(const std::vector<T>& list, const std::function<bool(const T&)>& pred) {
        std::vector<int> out;
        for (size_t i = 0; i < list.size(); ++i)
            if (pred(list[i])) out.push_back(static_cast<int>(i));
        return out;
    }
    // The first index holding that very object, -1 when none.
    template <class T> static int IndexOf(const std::vector<T*>& array, const T* obj) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == obj) return static_cast<int>(i);
        return -1;
    }
};

} // namespace brindle
