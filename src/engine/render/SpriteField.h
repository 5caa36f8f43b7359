// Lets a component list a sprite among its fields: in templates and JSON it is the sprite's name
// ("General/btn_mint", "emoji:heart"), resolved through Sprites; a copy shares the sprite.
// Include it in the .cpp that registers the component, before the registration.
#pragma once

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/render/Sprites.h"

namespace brindle::detail {

template <> struct TypedFieldType<SpritePtr> : FieldType {
    FieldKind Kind() const override { return FieldKind::Asset; }
    bool IsNull(const void* m) const override { return !*static_cast<const SpritePtr*>(m); }
    void SetNull(void* m) const override { static_cast<SpritePtr*>(m)->reset(); }
    void Copy(void* dst, const void* src) const override { *static_cast<SpritePtr*>(dst) = *static_cast<const SpritePtr*>(src); }
    std::string GetText(const void* m) const override {
        const auto& sprite = *static_cast<const SpritePtr*>(m);
        return sprite ? sprite->name : std::string();
    }
    // A name that does not resolve keeps its text (so the content check can name it) and draws
    // nothing; the content compiler reports it as an error with file and line.
    void SetText(void* m, std::string value) const override {
        auto& slot = *static_cast<SpritePtr*>(m);
        if (value.empty()) { slot.reset(); return; }
        if (Sprites::Exists(value)) { slot = Sprites::Find(value); return; }
        Log::Warning("sprite '{}' is not in the package", value);
        auto unresolved = std::make_shared<Sprite>();
        unresolved->name = std::move(value);
        slot = std::move(unresolved);
    }
};

} // namespace brindle::detail
