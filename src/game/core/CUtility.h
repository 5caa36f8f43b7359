// Small static helpers grouped by purpose: platform facts (App), files (FileUtil, LoadFile),
// numbers and random choices (Math), scene nodes (Nodes), connectivity (Net), rich text and
// lists as text (StringHelper), parsing (Tools), keeping interface rectangles on screen
// (GuiTools) and clock and amount texts (TimerUtil).
#pragma once

#include "game/core/GameJsonHelper.h"

#include "engine/io/Template.h"
#include "engine/math/Math.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class CUtility {
public:
    // A 64-bit preference kept as text; an unreadable text gives the default.
    static int64_t GetLong(std::string_view settingName, int64_t defaultValue);
    static void SetLong(std::string_view settingName, int64_t value);

    class App {
    public:
        static constexpr bool Editor = false, Android = false, IOS = false;
        // The version text without its dots as a number: 1.2.3 is 123; 0 when that is no number.
        static int32_t GetAppVersionCode();
        static int32_t VersionCode(std::string_view version);
        // The band above the safe area, in canvas units.
        static float GetScreenMarginTop(float canvasHeight);
    };

    class FileUtil {
    public:
        static void CreateDirectoryIfNecessary(const std::string& path);
        // Creates or truncates the file; false when it cannot be written.
        static bool CreatFile(const std::string& filePath, std::string_view bytes);
        static bool IsFileExist(const std::string& path);
        template <class T> static std::optional<T> LoadJsonFile(const std::string& path) {
            if (!IsFileExist(path)) return std::nullopt;
            const std::string text = LoadFile::FileRead(path);
            return GameJsonHelper::ToObject<T>(&text);
        }
        template <class T> static bool SaveJsonFile(const std::string& path, const T& data, bool pretty) {
            return CreatFile(path, GameJsonHelper::ToJson(data, pretty) + "\n");
        }
    };

    class LoadFile {
    public:
        static std::string GetFileStr(const std::string& path) { return GetStreamingPathStr(path); }
        // A packaged file (through the asset layer) or a plain file; empty when it cannot be read.
        static std::string GetStreamingPathStr(const std::string& path);
        static std::string FileRead(const std::string& path);
    };

    class Math {
    public:
        // The 45-degree sector of an angle in degrees: 1 around 0, then 2 to 8 counter-clockwise.
        static int32_t GetDirection(float angle);
        static float Angle(Vec2 from, Vec2 to);
        // f to the power p with 32-bit wrap-around; 1 when p is below 1.
        static int32_t PowInt(int32_t f, int32_t p);
        static std::vector<int32_t> GetRandomArray(int32_t min, int32_t max, RandomStream& random = Random::Rules());
        template <class T> static T Clamp(const T& v, const T& min, const T& max) {
            if (v < min) return min;
            if (!(max < v)) return v;
            return max;
        }
        // One draw over the whole list for each index in turn (not a shrinking range).
        template <class T> static void ShuffleList(std::vector<T>& list, RandomStream& random = Random::Rules()) {
            const int count = static_cast<int>(list.size());
            for (int i = 0; i < count; ++i) std::swap(list[i], list[random.Range(0, count)]);
        }
        template <class T> static std::vector<T> RandomChoose(std::vector<T>& list, int num, RandomStream& random = Random::Rules()) {
            ShuffleList(list, random);
            const size_t n = num < 0 ? 0 : std::min(list.size(), static_cast<size_t>(num));
            return std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
        }
        // No draw for an empty or one-element list.
        template <class T> static T RandomFromList(const std::vector<T>* pools, RandomStream& random = Random::Rules()) {
            if (!pools || pools->empty()) return T{};
            if (pools->size() == 1) return (*pools)[0];
            return (*pools)[random.Range(0, static_cast<int>(pools->size()))];
        }
    };

    class Nodes {
    public:
        static void SetIdentity(Node& trans);
        static void Destroy(Node* go);
        template <class T> static void Destroy(T* mono) {
            if (mono) Destroy(mono->NodePtr());
        }
        template <class T> static void DestoryCollectionComponent(std::vector<T*>& collect) {
            for (T* c : collect) Destroy(c);
            collect.clear();
        }
        // A copy under `parent`, placed at its origin with identity rotation and scale, active.
        static Node* Instantiate(const std::shared_ptr<const Template>& t, Node* parent);
        template <class T> static T* AddComponent(Node* node) {
            if (!node) return nullptr;
            if (T* existing = node->GetComponent<T>()) return existing;
            return &node->AddComponent<T>();
        }
        template <class T> static T* GetComponent(Node* node) { return node ? node->GetComponent<T>() : nullptr; }
        template <class T> static T* GetComponentInChildren(Node* node) { return node ? node->GetComponentInChildren<T>() : nullptr; }
        template <class T> static T* GetParentFirstComponent(Node* root) {
            if (!root) return nullptr;
            for (Node* n = root->Parent(); n; n = n->Parent())
                if (T* t = n->GetComponent<T>()) return t;
            return nullptr;
        }
        // By the world position on `axis` (0 x, 1 y, 2 z); any other axis leaves the order.
        template <class T> static void SortTransform(std::vector<T*>& collect, int axis, bool ascending) {
            if (axis < 0 || axis > 2) return;
            std::stable_sort(collect.begin(), collect.end(), [axis, ascending](T* a, T* b) {
                const float d = a->GetNode().WorldPosition()[axis] - b->GetNode().WorldPosition()[axis];
                return ascending ? d < 0.f : d > 0.f;
            });
        }
        static void SortVector3(std::vector<Vec3>& collect, int axis, bool ascending);
        static constexpr bool isApplicationPlaying = true;
        // Moves nodes on the hidden or base interface layer to `layer`, stopping at any node already on it.
        static void SetUILayerRecursively(Node& go, int layer);
        static int32_t GetChildActiviteCount(const Node& trans);
    };

    class Net {
    public:
        static bool NetReady();
    };

    class StringHelper {
    public:
        static std::string RemoveRichSymbol(std::string_view richText);
        static std::string RemoveRichSizeSymbol(std::string_view richText);
        static std::string GetRomanNum(int num);
        template <class T> static std::string ArrayToString(const std::vector<T>* array) {
            std::string out;
            if (!array) return out;
            for (const T& v : *array) out += ToText(v) + ",";
            return out;
        }

    private:
        static std::string ToText(const std::string& s) { return s; }
        template <class T> static std::string ToText(const T& v) { return std::to_string(v); }
    };

    class Tools {
    public:
        // Splits at every character of `separator`, keeping empty pieces; a piece that is not an
        // integer fails with std::invalid_argument.
        static std::vector<int32_t> SplitStringToInt(std::string_view source, std::string_view separator);
        static std::string ToString(const std::string* bytes) { return bytes ? *bytes : std::string(); }
    };

    class GuiTools {
    public:
        // The shift that brings `target` inside `area` (centred on `root`'s origin); true when none is needed.
        static bool UIInScreen(const Node& target, Rect area, const Node& root, Vec2& offset);
    };

    class TimerUtil {
    public:
        static int64_t GetCurrentUnixTime();
        static std::string FormatTwoWithUnit(int32_t totalSeconds);
        static std::string FormatSeconds(int32_t totalSeconds, bool forceThree);
        static std::string FormatTime(int32_t totalSeconds);
        static std::string FormatTwoTime(int32_t totalSeconds);
        static std::string FormatTimeH(int32_t totalSeconds);
        static std::string FormatTimeM(int32_t totalSeconds);
        static std::string FormatTimeS(int32_t totalSeconds);
        static std::string FormatDayTime(int32_t totalSeconds);
        // Three significant digits and a unit: 1234 is 1.23K, 123456 is 123K.
        static std::string GetSuffix(int64_t num);
        static std::string GetSuffixOfPower(int power);
        // Grouped with "," below 100,000,000; above, three decimals and a unit (123.456M).
        static std::string FormatCoin(double num);
    };
};

} // namespace brindle
